# Builds the Debian package from the finished build into a folder of its own, checks
# what it holds and what it depends on, has lintian check it, unpacks it and runs the
# unpacked program.
# Run with cmake -P, given CPACK, CPACK_CONFIG, WORK_DIR, APP_ID and VERSION.
cmake_minimum_required(VERSION 3.22)

foreach(required CPACK CPACK_CONFIG WORK_DIR APP_ID VERSION)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "${required} is not given")
    endif()
endforeach()

# Runs a command and fails the check unless it succeeds; its standard output goes to
# the variable named first.
function(run_checked output_variable)
    execute_process(COMMAND ${ARGN}
                    RESULT_VARIABLE status
                    OUTPUT_VARIABLE output
                    ERROR_VARIABLE errors
                    TIMEOUT 600)
    if(NOT status EQUAL 0)
        string(JOIN " " command ${ARGN})
        message(FATAL_ERROR "${command}\nfailed (${status}):\n${output}\n${errors}")
    endif()
    set(${output_variable} "${output}" PARENT_SCOPE)
endfunction()

# Everything happens under WORK_DIR, away from the build folder's own _CPack_Packages,
# so a package built by hand and this check never share a staging folder.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

run_checked(ignored "${CPACK}" -G DEB --config "${CPACK_CONFIG}" -B "${WORK_DIR}/package")

run_checked(architecture dpkg --print-architecture)
string(STRIP "${architecture}" architecture)
set(package "${WORK_DIR}/package/quorvane_${VERSION}_${architecture}.deb")
if(NOT EXISTS "${package}")
    file(GLOB made "${WORK_DIR}/package/*.deb")
    message(FATAL_ERROR "expected ${package}, cpack made: ${made}")
endif()

run_checked(contents dpkg-deb --contents "${package}")
set(expected
    usr/bin/quorvane
    usr/share/applications/${APP_ID}.desktop
    usr/share/mime/packages/${APP_ID}.xml
    usr/share/metainfo/${APP_ID}.metainfo.xml
    usr/share/doc/quorvane/copyright
    usr/share/doc/quorvane/changelog.gz
    usr/share/man/man1/quorvane.1.gz)
foreach(size 16 24 32 48 64 128 256)
    list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(path IN LISTS expected)
    string(REPLACE "." "\\." pattern "${path}")
    if(NOT contents MATCHES " \\./${pattern}\n")
        message(FATAL_ERROR "the package lacks /${path}; it holds:\n${contents}")
    endif()
endforeach()

# Debian's own checker: any error or warning fails. Its hardening findings are only
# informational, so they are looked for here: the program must be built with the flags.
execute_process(COMMAND lintian --display-info --fail-on error,warning "${package}"
                RESULT_VARIABLE status
                OUTPUT_VARIABLE findings
                ERROR_VARIABLE errors
                TIMEOUT 600)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian failed (${status}):\n${findings}\n${errors}")
endif()
if(findings MATCHES "[^\n]*hardening-[^\n]*")
    message(FATAL_ERROR "lintian finds the program built without hardening: ${CMAKE_MATCH_0}\n${findings}")
endif()

file(MAKE_DIRECTORY "${WORK_DIR}/root")
run_checked(ignored dpkg-deb --extract "${package}" "${WORK_DIR}/root")

# Every Qt library the program is linked against must be a dependency: Debian names
# libQt6Widgets.so.6 libqt6widgets6, and so on.
run_checked(dynamic readelf --dynamic "${WORK_DIR}/root/usr/bin/quorvane")
string(REGEX MATCHALL "\\[libQt6[A-Za-z]+\\.so\\.6\\]" qt_libraries "${dynamic}")
set(qt_packages libqt6core6 libqt6gui6 libqt6widgets6)
foreach(library IN LISTS qt_libraries)
    string(REGEX REPLACE "^\\[libQt6([A-Za-z]+)\\.so\\.6\\]$" "libqt6\\16" name "${library}")
    string(TOLOWER "${name}" name)
    list(APPEND qt_packages ${name})
endforeach()
list(REMOVE_DUPLICATES qt_packages)
run_checked(depends dpkg-deb --field "${package}" Depends)
foreach(name IN LISTS qt_packages)
    if(NOT depends MATCHES "(^|[ ,])${name}([ ,(]|$)")
        message(FATAL_ERROR "Depends does not name ${name}: ${depends}")
    endif()
endforeach()

# The desktop entry, the metadata and the icon must agree with each other as installed.
run_checked(ignored appstreamcli validate-tree --no-net "${WORK_DIR}/root")

# Without any display: the version is answered before the program looks for one.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                        "${WORK_DIR}/root/usr/bin/quorvane" --version
                RESULT_VARIABLE status
                OUTPUT_VARIABLE output
                ERROR_VARIABLE errors
                TIMEOUT 60)
string(REPLACE "." "\\." version_pattern "${VERSION}")
if(NOT status EQUAL 0 OR NOT output MATCHES "(^|[^0-9.])${version_pattern}([^0-9]|$)")
    message(FATAL_ERROR "the unpacked quorvane --version gave status ${status}, output \"${output}\", "
                        "errors \"${errors}\"")
endif()

# The manual page lists every option --help lists.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                        "${WORK_DIR}/root/usr/bin/quorvane" --help
                RESULT_VARIABLE status
                OUTPUT_VARIABLE help
                TIMEOUT 60)
string(REGEX MATCHALL "\n +--?[a-z][a-z-]*(, --?[a-z][a-z-]*)*" option_columns "\n${help}")
string(REGEX MATCHALL "--?[a-z][a-z-]*" options "${option_columns}")
if(NOT status EQUAL 0 OR NOT options)
    message(FATAL_ERROR "quorvane --help gave status ${status} and listed no options:\n${help}")
endif()
run_checked(manual "${CMAKE_COMMAND}" -E env LC_ALL=C MANWIDTH=80
            man --local-file --pager=cat "${WORK_DIR}/root/usr/share/man/man1/quorvane.1.gz")
foreach(option IN LISTS options)
    if(NOT manual MATCHES "(^|[^-a-z])${option}([^-a-z]|$)")
        message(FATAL_ERROR "the manual page does not mention ${option}, which --help lists:\n${manual}")
    endif()
endforeach()

message(STATUS "${package} checked; quorvane --version: ${output}")
