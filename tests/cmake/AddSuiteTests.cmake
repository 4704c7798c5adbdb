# Run at CTest start by the include file that panelconf_suite_tests() writes: lists the cases of a
# GoogleTest program and registers one CTest test per suite, so that a program starts once per
# suite instead of once per case. GoogleTest's own output names every case that fails.
# A suite whose whole name matches one of TEST_SPLIT_SUITES (regular expressions) is registered
# one CTest test per parameter value instead ("Suite/Value", all cases of the value), or per case
# where a case has no value ("Suite.Case"), so that ctest spreads a long table over its jobs.
# A suite whose whole name matches the regular expression of one of TEST_SHARD_SUITES ("regex:N") is
# registered as N CTest tests ("Suite#1of4" ...), each running every N-th case through GoogleTest's
# sharding (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX): a table of many quick rows spread without a
# program start per row. A suite matched by both is split.
# With TEST_QUICK the suites neither split nor sharded run as one CTest test named after the
# program: for a program of many quick suites, whose starts would cost more than its cases.
# A suite whose whole name matches the regular expression of one of TEST_SUITE_LABELS
# ("regex:label") carries that label beside TEST_LABEL.
#
# Input variables: TEST_EXECUTABLE, TEST_LABEL, TEST_WORKING_DIR, TEST_ENVIRONMENT, TEST_SPLIT_SUITES,
# TEST_SHARD_SUITES, TEST_SUITE_LABELS, TEST_QUICK, CTEST_FILE.
execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKING_DIR}"
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE listing_error
  RESULT_VARIABLE listing_result
  TIMEOUT 60)
if(NOT listing_result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${listing_result}):\n${listing}\n${listing_error}")
endif()

set(content "")
# add_entry(<name> <filter> [<environment>...]): the environment beside TEST_ENVIRONMENT; the labels
# of the current suite (suite_labels).
function(add_entry name filter)
  set(environment ${TEST_ENVIRONMENT} ${ARGN})
  string(APPEND content
    "add_test([=[${name}]=] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES LABELS [==[${suite_labels}]==] "
    "WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==] ENVIRONMENT [==[${environment}]==])\n")
  set(content "${content}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(split FALSE)
set(quick_filters "")
foreach(line IN LISTS lines)
  # Suite lines start in the first column and end with a dot (a type or value comment may follow);
  # their cases follow, indented by two spaces.
  if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(suite_labels ${TEST_LABEL})
    foreach(suite_label IN LISTS TEST_SUITE_LABELS)
      if(NOT suite_label MATCHES "^(.+):([^:]+)$")
        message(FATAL_ERROR "A suite label is \"regex:label\", not \"${suite_label}\"")
      endif()
      set(label "${CMAKE_MATCH_2}")
      if(suite MATCHES "^(${CMAKE_MATCH_1})$")
        list(APPEND suite_labels "${label}")
      endif()
    endforeach()
    set(split FALSE)
    foreach(pattern IN LISTS TEST_SPLIT_SUITES)
      if(suite MATCHES "^(${pattern})$")
        set(split TRUE)
      endif()
    endforeach()
    set(shards 0)
    foreach(shard_suite IN LISTS TEST_SHARD_SUITES)
      if(NOT shard_suite MATCHES "^(.+):([1-9][0-9]*)$")
        message(FATAL_ERROR "A shard suite is \"regex:N\", not \"${shard_suite}\"")
      endif()
      set(count "${CMAKE_MATCH_2}")
      if(NOT split AND suite MATCHES "^(${CMAKE_MATCH_1})$")
        set(shards ${count})
      endif()
    endforeach()
    if(shards GREATER 0)
      foreach(index RANGE 1 ${shards})
        math(EXPR shard_index "${index} - 1")
        add_entry("${suite}#${index}of${shards}" "${suite}.*"
                  GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${shard_index})
      endforeach()
    elseif(NOT split AND TEST_QUICK)
      list(APPEND quick_filters "${suite}.*")
    elseif(NOT split)
      add_entry("${suite}" "${suite}.*")
    endif()
    set(values "")
  elseif(split AND line MATCHES "^  ([^ #]+)")
    set(case "${CMAKE_MATCH_1}")
    if(case MATCHES "/([^/]+)$")
      set(value "${CMAKE_MATCH_1}")
      list(FIND values "${value}" seen)
      if(seen EQUAL -1)
        list(APPEND values "${value}")
        add_entry("${suite}/${value}" "${suite}.*/${value}")
      endif()
    else()
      add_entry("${suite}.${case}" "${suite}.${case}")
    endif()
  endif()
endforeach()
if(quick_filters)
  get_filename_component(program "${TEST_EXECUTABLE}" NAME)
  string(REPLACE ";" ":" quick_filter "${quick_filters}")
  set(suite_labels ${TEST_LABEL})
  add_entry("${program}" "${quick_filter}")
endif()
file(WRITE "${CTEST_FILE}" "${content}")
