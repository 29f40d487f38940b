# The one platform switch. Each per-platform source is named
# <name>_<platform>.cpp: "win" on Windows, "unix" on Linux and the other
# X11 desktops; code that talks to the X display itself is <name>_x11.cpp.
# A unit with a shared part declares what its per-platform files give that
# part in <name>_platform.h, in the nested namespace `platform` of the unit's
# own (single_instance::platform, toolkit::platformkeys::platform).
# macOS is no platform of this program: nothing would decide its keys, its
# window hints or its keep-awake, so it stops here rather than half-build.
if(WIN32)
    set(SCOREBOARD_PLATFORM win)
elseif(APPLE)
    message(FATAL_ERROR "macOS is not supported: the board is built for Windows and Linux")
else()
    set(SCOREBOARD_PLATFORM unix)
endif()

# scoreboard_platform_sources(<target> <name>...)
# Adds <name>_<platform>.cpp, for each name, to the target's private sources.
function(scoreboard_platform_sources target)
    foreach(name IN LISTS ARGN)
        target_sources(${target} PRIVATE ${name}_${SCOREBOARD_PLATFORM}.cpp)
    endforeach()
endfunction()
