# The menu entry as the desktop's own validator reads it, and its promise of one window: a
# second start brings the open one forward, so a dock offers no "new window" that would do
# nothing. SingleMainWindow (entry format 1.5) is newer than Debian 12's validator, which
# calls it an unknown key; that one complaint is expected, every other one fails.
# Run as: cmake -DENTRY=<file.desktop> -P check_desktop_entry.cmake
file(STRINGS ${ENTRY} lines)
list(FIND lines "SingleMainWindow=true" found)
if(found EQUAL -1)
    message(FATAL_ERROR "${ENTRY} does not say SingleMainWindow=true")
endif()
execute_process(COMMAND desktop-file-validate ${ENTRY} OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE code)
string(REPLACE "\n" ";" complaints "${out}")
list(FILTER complaints EXCLUDE REGEX "^$|key \"SingleMainWindow\" in group \"Desktop Entry\", but keys extending")
if(complaints)
    message(FATAL_ERROR "desktop-file-validate: ${complaints}")
endif()
if(NOT code EQUAL 0 AND out STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate failed (${code})")
endif()
