# Tests that link no Qt use Debian's doctest (doctest-dev). Its folder alone is
# added, as a system folder: the whole /usr/include must never reach a
# cross-compiler, whose own headers it would shadow.
find_path(DOCTEST_INCLUDE_DIR doctest.h
    PATHS /usr/include/doctest
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT DOCTEST_INCLUDE_DIR)
    message(FATAL_ERROR "doctest.h not found in /usr/include/doctest: install doctest-dev")
endif()

# scoreboard_add_doctest(name SOURCES file... LIBS target...)
# One executable with doctest's own main, registered with ctest. Cross-built,
# ctest runs it through CMAKE_CROSSCOMPILING_EMULATOR (Wine).
function(scoreboard_add_doctest name)
    cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${arg_SOURCES} ${PROJECT_SOURCE_DIR}/tests/doctest_main.cpp)
    target_include_directories(${name} SYSTEM PRIVATE ${DOCTEST_INCLUDE_DIR})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${arg_LIBS})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    add_test(NAME ${name} COMMAND ${name})
endfunction()
