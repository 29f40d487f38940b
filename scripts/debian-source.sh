# Sourced by the scripts that build a library for Windows from Debian's own
# source packages. debian_source_apt <folder> <log> makes a private deb-src
# copy of the system's Debian entries in <folder>, updates its lists, and
# sets apt_opts, the options that make apt-get use it: the system's apt
# configuration is neither read for sources nor changed.
debian_source_apt() {
    local apt_dir=$1 log=$2 found=0 f
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial"
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        if grep -q 'deb.debian.org/debian$\|/debian$' "$f"; then
            sed 's/^Types: deb$/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
            found=1
        fi
    done
    if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list.d/system.list"
        found=1
    fi
    if [ "$found" -eq 0 ]; then
        echo "FAILED: no Debian package source found in /etc/apt to copy as deb-src"
        exit 1
    fi
    apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
        -o "Dir::State::Lists=$apt_dir/lists")
    apt-get "${apt_opts[@]}" update >"$log" 2>&1 ||
        { tail -n 20 "$log"; echo "FAILED: apt-get update for the source"; exit 1; }
}
