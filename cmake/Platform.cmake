# The one platform switch. Each per-platform source is named
# <name>_<platform>.cpp: "win" on Windows, "unix" on Linux and the other
# X11 desktops, where code that talks to the X display itself is
# <name>_x11.cpp instead (a name has a _unix or an _x11 file, never both).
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
# Adds this platform's file of each name, relative to the calling folder, to
# the target's private sources: <name>_win.cpp on Windows; <name>_unix.cpp,
# or <name>_x11.cpp, elsewhere.
function(scoreboard_platform_sources target)
    foreach(name IN LISTS ARGN)
        set(candidates ${name}_${SCOREBOARD_PLATFORM}.cpp)
        if(SCOREBOARD_PLATFORM STREQUAL "unix")
            list(APPEND candidates ${name}_x11.cpp)
        endif()
        set(found "")
        foreach(file IN LISTS candidates)
            if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${file})
                list(APPEND found ${file})
            endif()
        endforeach()
        list(LENGTH found count)
        if(NOT count EQUAL 1)
            message(FATAL_ERROR "${name}: expected one of ${candidates}, found ${count}")
        endif()
        target_sources(${target} PRIVATE ${found})
    endforeach()
endfunction()
