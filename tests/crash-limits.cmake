# ctest reads this file when it runs, before the tests' own properties. A crash run at scale
# (CRASH_CYCLES above the usual 50) gets a limit that grows with its cycles; the normal run keeps
# the 600 s every test has. The test raises QtTest's watchdog itself.
if(DEFINED ENV{CRASH_CYCLES} AND "$ENV{CRASH_CYCLES}" GREATER 50)
  math(EXPR crash_seconds "$ENV{CRASH_CYCLES} * 15")
  # The properties are set after this file: the crash test's limit follows them.
  function(set_tests_properties)
    set(call "_set_tests_properties(")
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE ${last})
      string(APPEND call " [==[${ARGV${i}}]==]")
    endforeach()
    cmake_language(EVAL CODE "${call})")
    if(ARGV0 STREQUAL "tst_crash")
      _set_tests_properties(tst_crash PROPERTIES TIMEOUT ${crash_seconds})
    endif()
  endfunction()
endif()
