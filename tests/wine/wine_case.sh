# Sourced after wine_prefix.sh by the scripts that drive Wine for one case:
# a scratch folder that goes, with Wine's processes, when the script ends,
# and the case's tally of failed checks.
#
#   wine_case_scratch <name>   sets scratch to a new folder /tmp/<name>.XXXXXX
#   ok <what> / fail <what>    say a check's result; fail counts it in $failures
wine_case_scratch() {
    scratch=$(mktemp -d "/tmp/$1.XXXXXX")
    trap 'wine_stop; rm -rf "$scratch"' EXIT
    trap 'exit 143' TERM INT
}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
ok() { echo "ok: $*"; }
