# Helpers for the files the Debian package and software centres read. Kept apart from
# the build so that tests/packaging/check_packaging_helpers.cmake can run them with cmake -P.

# The ISO date (YYYY-MM-DD) as a Debian changelog's trailer writes it, at midnight UTC:
# "Sun, 13 Dec 2026 00:00:00 +0000". lintian checks the day of the week.
function(quorvane_changelog_date result iso_date)
    if(NOT iso_date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        message(FATAL_ERROR "\"${iso_date}\" is not a date in the form YYYY-MM-DD")
    endif()
    set(day_text "${CMAKE_MATCH_3}")
    math(EXPR year "${CMAKE_MATCH_1}")
    math(EXPR month "${CMAKE_MATCH_2}")
    math(EXPR day "${CMAKE_MATCH_3}")
    if(month LESS 1 OR month GREATER 12 OR day LESS 1 OR day GREATER 31)
        message(FATAL_ERROR "\"${iso_date}\" is not a date in the form YYYY-MM-DD")
    endif()
    # Sakamoto's method: 0 is Sunday. January and February count as months of the year
    # before, so that the leap day falls at the end of it.
    set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET month_offsets ${index} offset)
    set(counted_year ${year})
    if(month LESS 3)
        math(EXPR counted_year "${year} - 1")
    endif()
    math(EXPR weekday
         "(${counted_year} + ${counted_year} / 4 - ${counted_year} / 100 + ${counted_year} / 400 + ${offset} + ${day}) % 7")
    set(weekday_names Sun Mon Tue Wed Thu Fri Sat)
    set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET weekday_names ${weekday} weekday_name)
    list(GET month_names ${index} month_name)
    set(${result} "${weekday_name}, ${day_text} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# Whether a web address, an e-mail address or "Name <address>" names a host on one of the
# reserved example domains (example.org, .com, .net, or under the .example top level).
function(quorvane_names_example_host result text)
    set(before "(^|[^A-Za-z0-9-])")
    set(after "([^A-Za-z0-9.-]|$)")
    if(text MATCHES "${before}example\\.(org|com|net)${after}"
       OR text MATCHES "[A-Za-z0-9-]\\.example${after}")
        set(${result} TRUE PARENT_SCOPE)
    else()
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()

# Whether a reverse-DNS application id lies under one of those domains (org.example.App).
function(quorvane_is_example_app_id result app_id)
    if(app_id MATCHES "^((org|com|net)\\.example|example)\\.")
        set(${result} TRUE PARENT_SCOPE)
    else()
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()
