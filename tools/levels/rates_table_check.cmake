# Checks tools/levels/rates_table.py on two made-up report tables: a rate outside the other's
# interval, intervals apart, lookahead wholly below greedy, and games paired by seed (alike, and the
# exact McNemar test of the ones that went otherwise).
cmake_minimum_required(VERSION 3.19)
set(dir ${WORK}/rates_table_check)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir}/games)

function(row out n g gl gh l ll lh)
  set(${out} "{\"levelNumber\": ${n}, \"player\": \"greedy\", \"winRate\": ${g}, \"winRateLow\": ${gl}, \"winRateHigh\": ${gh}, \"comparePlayer\": \"lookahead\", \"compareWinRate\": ${l}, \"compareWinRateLow\": ${ll}, \"compareWinRateHigh\": ${lh}}" PARENT_SCOPE)
endfunction()
# Level 1: greedy alike, lookahead apart. Level 2: greedy outside (but the intervals meet), and after
# it lookahead lies wholly below greedy.
row(b1 1 0.50 0.469 0.531 0.80 0.774 0.824)
row(b2 2 0.90 0.880 0.917 0.60 0.569 0.630)
row(a1 1 0.52 0.489 0.551 0.70 0.671 0.727)
row(a2 2 0.93 0.913 0.944 0.60 0.569 0.630)
file(WRITE ${dir}/before.json "{\"games\": 1000, \"seed\": 1, \"levels\": [${b1}, ${b2}]}")
file(WRITE ${dir}/after.json "{\"games\": 1000, \"seed\": 1, \"levels\": [${a1}, ${a2}]}")
# Greedy on level 1: 12 games, 2 alike, 10 lost before and won after.
set(before "seed,outcome,swaps\n")
set(after "seed,outcome,swaps\n")
foreach(s RANGE 1 12)
  if(s LESS_EQUAL 2)
    string(APPEND before "${s},won,\"1,1,down\"\n")
    string(APPEND after "${s},won,\"1,1,down\"\n")
  else()
    string(APPEND before "${s},lost,\"1,1,down\"\n")
    string(APPEND after "${s},won,\"1,1,down 2,2,right\"\n")
  endif()
endforeach()
file(WRITE ${dir}/games/engine-greedy-1.csv "${before}")
file(WRITE ${dir}/games/core-greedy-1.csv "${after}")

execute_process(COMMAND ${PYTHON} ${SCRIPT} ${dir}/before.json ${dir}/after.json --games ${dir}/games
                RESULT_VARIABLE code OUTPUT_VARIABLE table ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "rates_table.py exited with ${code}: ${err}")
endif()
foreach(want "| greedy | 1 (2) | 0 (-) |" "| lookahead | 1 (1) | 1 (1) |" "wholly below greedy's on 1 levels (2)"
        "| 2/12 | 0:10 (p 0.002) |" "| 1 | 50.0 (46.9–53.1) | 52.0 (48.9–55.1) |  |")
  string(FIND "${table}" "${want}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the table lacks \"${want}\":\n${table}")
  endif()
endforeach()
