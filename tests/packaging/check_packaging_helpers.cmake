# The packaging helpers of cmake/packaging.cmake against tables of cases.
# Run with cmake -P, given HELPERS (the module's path).
cmake_minimum_required(VERSION 3.22)
include("${HELPERS}")

set(failures)

# Changelog dates: the day of the week, including January and February (counted with the
# year before), a leap day and a century that is not a leap year.
foreach(case
        "2026-12-13|Sun, 13 Dec 2026 00:00:00 +0000"
        "2026-01-05|Mon, 05 Jan 2026 00:00:00 +0000"
        "2025-02-28|Fri, 28 Feb 2025 00:00:00 +0000"
        "2024-02-29|Thu, 29 Feb 2024 00:00:00 +0000"
        "2024-03-01|Fri, 01 Mar 2024 00:00:00 +0000"
        "2100-03-01|Mon, 01 Mar 2100 00:00:00 +0000"
        "2000-07-04|Tue, 04 Jul 2000 00:00:00 +0000")
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 date)
    list(GET parts 1 expected)
    quorvane_changelog_date(written "${date}")
    if(NOT written STREQUAL expected)
        list(APPEND failures "changelog date of ${date}: \"${written}\", expected \"${expected}\"")
    endif()
endforeach()

# Addresses: TRUE when the package would ship a reserved example host.
foreach(case
        "https://forum.example.org|TRUE"
        "https://example.com/quorvane/screenshot.png|TRUE"
        "https://help.example.net:8443|TRUE"
        "Quorvane developers <quorvane@example.org>|TRUE"
        "https://help.example/|TRUE"
        "https://forum.quorvane.net|FALSE"
        "https://myexample.org|FALSE"
        "https://example.org.uk/shot.png|FALSE"
        "https://quorvane.net/example.org.html|FALSE"
        "Ann Smith <ann@quorvane.net>|FALSE")
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 text)
    list(GET parts 1 expected)
    quorvane_names_example_host(found "${text}")
    if(NOT found STREQUAL expected)
        list(APPEND failures "example host in \"${text}\": ${found}, expected ${expected}")
    endif()
endforeach()

foreach(case
        "org.example.Quorvane|TRUE"
        "com.example.Quorvane|TRUE"
        "example.quorvane.App|TRUE"
        "net.quorvane.Quorvane|FALSE"
        "org.examples.Quorvane|FALSE"
        "org.quorvane.example|FALSE")
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 app_id)
    list(GET parts 1 expected)
    quorvane_is_example_app_id(found "${app_id}")
    if(NOT found STREQUAL expected)
        list(APPEND failures "example app id \"${app_id}\": ${found}, expected ${expected}")
    endif()
endforeach()

if(failures)
    string(JOIN "\n" report ${failures})
    message(FATAL_ERROR "${report}")
endif()
