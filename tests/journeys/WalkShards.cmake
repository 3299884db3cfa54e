# The user simulator's walks as CTest tests, cut into shards by their steps: read by CTest when
# it loads the tests (the journeys' test file includes it), so that the shards follow the walk
# list the built program holds, walks added since the configuration included. A shard holds at
# most about FP_WALK_STEPS_PER_SHARD steps (the walks dealt out, the longest first, each to the
# shard with the fewest steps so far), and its time limit follows its steps: FP_WALK_SECONDS_PER_STEP
# a step and FP_WALK_START_SECONDS for the program's start. The limit is there to end a walk
# that hangs; it is no speed goal: a step takes a tenth of a second on a quiet machine, and the
# allowance holds where the machine gives the walk a tenth of a core.
#
# Set by the including file: FP_WALK_PROGRAM (the journeys' program), FP_WALK_CMAKE (the cmake
# program, for the environment of the listing), FP_WALK_ENVIRONMENT (the
# environment of its tests, a list), FP_WALK_STEPS_PER_SHARD, FP_WALK_SECONDS_PER_STEP,
# FP_WALK_START_SECONDS, FP_WALK_TIME_FACTOR (the build's factor of every time limit),
# FP_WALK_LIST (where the walk list read from the program is kept until the program changes).

if(NOT EXISTS "${FP_WALK_PROGRAM}")
  add_test(fp_journeys_simulator_NOT_BUILT "${FP_WALK_PROGRAM}")
  return()
endif()
if(NOT EXISTS "${FP_WALK_LIST}" OR "${FP_WALK_PROGRAM}" IS_NEWER_THAN "${FP_WALK_LIST}")
  execute_process(COMMAND "${FP_WALK_CMAKE}" -E env QT_QPA_PLATFORM=offscreen "${FP_WALK_PROGRAM}"
                          --gtest_list_tests "--gtest_filter=UserSimulator.Seed/*"
                  OUTPUT_VARIABLE listed RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    add_test(fp_journeys_simulator_UNLISTED "${FP_WALK_PROGRAM}" --gtest_list_tests)
    return()
  endif()
  file(WRITE "${FP_WALK_LIST}" "${listed}")
endif()
file(STRINGS "${FP_WALK_LIST}" lines REGEX "^  Seed/[0-9]+ .*, [0-9]+ steps$")

# The walks as "steps;seed" pairs, the longest first.
set(walks "")
set(total 0)
foreach(line IN LISTS lines)
  string(REGEX MATCH "^  Seed/([0-9]+) .*, ([0-9]+) steps$" matched "${line}")
  set(seed ${CMAKE_MATCH_1})
  set(steps ${CMAKE_MATCH_2})
  math(EXPR total "${total} + ${steps}")
  # Padded, so that the order of the text is the order of the number.
  string(LENGTH "${steps}" digits)
  math(EXPR zeros "6 - ${digits}")
  string(REPEAT "0" ${zeros} padding)
  list(APPEND walks "${padding}${steps}:${seed}")
endforeach()
if(total EQUAL 0)
  add_test(fp_journeys_simulator_NO_WALKS "${FP_WALK_PROGRAM}" --gtest_list_tests)
  return()
endif()
list(SORT walks ORDER DESCENDING)

math(EXPR shards "(${total} + ${FP_WALK_STEPS_PER_SHARD} - 1) / ${FP_WALK_STEPS_PER_SHARD}")
list(LENGTH walks count)
if(shards GREATER count)
  set(shards ${count})
endif()
math(EXPR last "${shards} - 1")
foreach(shard RANGE ${last})
  set(shard_steps_${shard} 0)
  set(shard_filter_${shard} "")
endforeach()
foreach(walk IN LISTS walks)
  string(REPLACE ":" ";" parts "${walk}")
  list(GET parts 0 steps)
  list(GET parts 1 seed)
  math(EXPR steps "${steps}")
  set(lightest 0)
  foreach(shard RANGE ${last})
    if(shard_steps_${shard} LESS shard_steps_${lightest})
      set(lightest ${shard})
    endif()
  endforeach()
  math(EXPR shard_steps_${lightest} "${shard_steps_${lightest}} + ${steps}")
  if(shard_filter_${lightest} STREQUAL "")
    set(shard_filter_${lightest} "UserSimulator.Seed/${seed}")
  else()
    string(APPEND shard_filter_${lightest} ":UserSimulator.Seed/${seed}")
  endif()
endforeach()

foreach(shard RANGE ${last})
  math(EXPR number "${shard} + 1")
  set(name fp_journeys_simulator_${number}of${shards})
  math(EXPR limit "(${shard_steps_${shard}} * ${FP_WALK_SECONDS_PER_STEP} + ${FP_WALK_START_SECONDS}) * ${FP_WALK_TIME_FACTOR}")
  add_test(${name} "${FP_WALK_PROGRAM}" --gtest_brief=1)
  set(environment ${FP_WALK_ENVIRONMENT} "GTEST_FILTER=${shard_filter_${shard}}")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${limit} COST 60 LABELS "walks")
endforeach()
