# Fails when a program that making or checking the package calls is not installed, and names
# the Debian package that brings it (scripts/deps installs them). CPack itself only says "file
# utility is not available" and the package tests after it are skipped, so a machine that
# lacks one would otherwise pass unnoticed.
# Usage: cmake -DTOOLS="program|package;..." -P check_tools.cmake
set(missing "")
foreach(pair IN LISTS TOOLS)
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 program)
    list(GET pair 1 package)
    find_program(found_${program} ${program} NO_CACHE)
    if(NOT found_${program})
        string(APPEND missing "\n  ${program}: apt-get install ${package}")
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "not installed (scripts/deps installs them):${missing}")
endif()
