# The include rules of the source layers, which the libraries' link order alone cannot
# enforce: every layer sees the whole src/ folder and Qt's top include folder.
#   engine        pure rules: Qt Core only, nothing from the layers above
#   report        document, saved file, printing: no windows, nothing from shell or forms
#   shell         services for the windows: nothing from forms, except start-up
#   start-up      shell/program, included only by the program's entry point
# Usage: cmake -DSOURCE_DIR=<src folder> -P check_layers.cmake

set(layer_rules
    # folder == pattern of a forbidden include == why
    "engine==#include[ \t]*\"(report|shell|forms)/==the engine includes from a layer above it"
    "engine==#include[ \t]*<Qt(Gui|Widgets|PrintSupport|Network)/==the engine uses Qt Core only"
    "report==#include[ \t]*\"(shell|forms)/==the report layer includes from a layer above it"
    "report==#include[ \t]*<(QtWidgets/)?Q(Widget|Dialog|MainWindow|Label|PushButton|Application|MessageBox|FileDialog|TextEdit|TextBrowser)>==the report layer uses a window class"
    "report==#include[ \t]*<QtWidgets/==the report layer uses a window class"
    "shell==#include[ \t]*\"(\\.\\./)?forms/==a shell service includes a window (only start-up, shell/program, may)"
    "engine==#include[ \t]*\"(shell/)?program\\.h\"==only the entry point includes start-up"
    "report==#include[ \t]*\"(shell/)?program\\.h\"==only the entry point includes start-up"
    "shell==#include[ \t]*\"(shell/)?program\\.h\"==only the entry point includes start-up"
    "forms==#include[ \t]*\"(shell/)?program\\.h\"==only the entry point includes start-up"
)

set(failures 0)
foreach(rule IN LISTS layer_rules)
    string(REPLACE "==" ";" parts "${rule}")
    list(GET parts 0 folder)
    list(GET parts 1 pattern)
    list(GET parts 2 reason)
    file(GLOB sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        get_filename_component(name "${source}" NAME)
        # Start-up itself opens the first window.
        if(folder STREQUAL "shell" AND name MATCHES "^program\\.(h|cpp)$")
            continue()
        endif()
        file(STRINGS "${source}" lines REGEX "${pattern}")
        foreach(line IN LISTS lines)
            message(SEND_ERROR "${folder}/${name}: ${line}\n  ${reason}")
            math(EXPR failures "${failures} + 1")
        endforeach()
    endforeach()
endforeach()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} include(s) against the layer order")
endif()
message(STATUS "Layer includes in order")
