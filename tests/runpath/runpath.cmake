# Included last by the top folder, when every program is known: the run path check over all
# of them. ELF platforms only.
function(glyphwick_executables dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    set(found "")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE" OR type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
            list(APPEND found "$<TARGET_FILE:${target}>")
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        glyphwick_executables(${sub} more)
        list(APPEND found ${more})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

if(UNIX AND NOT APPLE)
    find_program(READELF_EXECUTABLE readelf)
    glyphwick_executables(${CMAKE_SOURCE_DIR} glyphwick_programs)
    add_test(NAME runpath
        COMMAND ${CMAKE_COMMAND} -DREADELF=${READELF_EXECUTABLE} "-DFILES=${glyphwick_programs}"
            -P ${CMAKE_CURRENT_LIST_DIR}/check_runpath.cmake)
    set_tests_properties(runpath PROPERTIES FIXTURES_REQUIRED package_tools)
endif()
