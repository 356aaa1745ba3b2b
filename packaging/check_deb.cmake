# Unpacks the Debian package into a temporary root as dpkg would install it and renders a
# screenshot with the unpacked program, with no display and away from the build folder: it
# must find all it ships inside itself, write nothing where it is installed, and a broken
# catalogue must end in the catalogue's one-line error, not a crash.
# Usage: cmake -DPACKAGE_DIR=<folder with the .deb> -DWORK_DIR=<scratch folder>
#        -DSOURCE_DIR=<source folder> -DBINARY_DIR=<build folder> -P check_deb.cmake
file(GLOB debs "${PACKAGE_DIR}/glyphwick_*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "want one glyphwick package in ${PACKAGE_DIR}, found ${count}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
set(root "${WORK_DIR}/root")
set(home "${WORK_DIR}/home")
file(MAKE_DIRECTORY "${root}" "${home}")
execute_process(COMMAND dpkg-deb -x ${debs} "${root}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -x failed: ${rc}")
endif()
set(program "${root}/usr/bin/glyphwick")
if(NOT EXISTS "${program}")
    message(FATAL_ERROR "the package has no usr/bin/glyphwick")
endif()

# No path of the source or build folder is left in the program for it to look in.
file(STRINGS "${program}" baked REGEX "${SOURCE_DIR}|${BINARY_DIR}")
if(baked)
    list(GET baked 0 first)
    message(FATAL_ERROR "the program holds a path of the build: ${first}")
endif()

# Every path with its size and time, to see that a run changes nothing.
function(list_tree out)
    file(GLOB_RECURSE paths LIST_DIRECTORIES true "${root}/*")
    list(SORT paths)
    set(lines "")
    foreach(path IN LISTS paths)
        file(TIMESTAMP "${path}" time "%s")
        set(size "-")
        if(NOT IS_DIRECTORY "${path}")
            file(SIZE "${path}" size)
        endif()
        string(APPEND lines "${path} ${size} ${time}\n")
    endforeach()
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()
list_tree(before)
# Read-only as a system folder is for a user (it binds when the test does not run as root).
execute_process(COMMAND chmod -R a-w "${root}")

# A run as a user would start it: no display, no build-time variables, fonts and services
# pointed at a closed loopback port.
# `min_bytes`: one colour compresses to some 2 KB, a drawn window to several times that.
function(run_screenshot name min_bytes)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            --unset=QML2_IMPORT_PATH --unset=QML_IMPORT_PATH --unset=QT_PLUGIN_PATH
            "HOME=${home}" "XDG_CONFIG_HOME=${home}/config" "XDG_CACHE_HOME=${home}/cache"
            "XDG_DATA_HOME=${home}/data"
            "${program}" --screenshot "${WORK_DIR}/${name}.png" --font-base http://127.0.0.1:9/
            --service-base http://127.0.0.1:9/ ${ARGN}
        WORKING_DIRECTORY "${home}"
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${name}: exit ${rc}\n${out}\n${err}")
    endif()
    set(png "${WORK_DIR}/${name}.png")
    if(NOT EXISTS "${png}")
        message(FATAL_ERROR "${name}: no screenshot\n${out}\n${err}")
    endif()
    file(READ "${png}" head LIMIT 24 HEX)
    # The PNG signature, then the header chunk with the default window's 420 x 800.
    if(NOT head MATCHES "^89504e470d0a1a0a0000000d49484452000001a400000320$")
        message(FATAL_ERROR "${name}: not a 420x800 PNG: ${head}")
    endif()
    file(SIZE "${png}" size)
    if(size LESS min_bytes)
        message(FATAL_ERROR "${name}: ${size} bytes, a blank page?")
    endif()
    set(err "${err}" PARENT_SCOPE)
endfunction()

# The first screen of cards.
run_screenshot(main 30000)

file(WRITE "${home}/broken.json" "{\"items\": [")
# The bars without cards.
run_screenshot(broken 5000 --catalogue "${home}/broken.json")
string(REGEX MATCHALL "catalogue load failed[^\n]*" failures "${err}")
list(LENGTH failures count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "broken catalogue: want one failure line, got:\n${err}")
endif()

execute_process(COMMAND chmod -R u+w "${root}")
list_tree(after)
if(NOT before STREQUAL after)
    message(FATAL_ERROR "the run changed the installed files")
endif()
message(STATUS "${debs}: two screenshots from the unpacked program")
