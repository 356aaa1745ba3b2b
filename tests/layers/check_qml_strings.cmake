# Fails when a QML file gives a user-visible property a bare text: each goes through qsTr()
# so that lupdate finds it. A name that is never translated says so in a comment on its line
# ("// not translated: ...").
# Run as: cmake -DUI=<src/ui folder> -P check_qml_strings.cmake
file(GLOB_RECURSE files ${UI}/*.qml)
set(problems "")
foreach(path IN LISTS files)
    file(STRINGS ${path} lines)
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        # Icon glyphs are escapes, not words.
        string(REGEX REPLACE "\\\\u({[0-9A-Fa-f]+}|[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f])" "" line "${line}")
        if(line MATCHES "(^|[ ;{])(text|title|placeholderText|toolTipText|label|message|Accessible\\.name|Accessible\\.description|ToolTip\\.text)[ ]*:[^\"]*\"[^\"]*[A-Za-z][A-Za-z][^\"]*\""
           AND NOT line MATCHES "qsTr\\("
           AND NOT line MATCHES "// not translated")
            file(RELATIVE_PATH name ${UI} ${path})
            string(STRIP "${line}" line)
            string(APPEND problems "\n  ${name}:${number}: ${line}")
        endif()
    endforeach()
endforeach()
if(problems)
    message(FATAL_ERROR "texts without qsTr():${problems}")
endif()
