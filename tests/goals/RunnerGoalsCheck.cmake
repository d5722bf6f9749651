# Wins the development level through `crumble-level play` with a fixed seed (swaps and column
# boosters; the steps come from the driver test that plays the same game): every line carries
# the targets left, the stars and the result, the last one says "won" after the bonus play, and
# the save file holds the level's result.
set(ENV{CRUMBLE_ASSETS} "${ASSETS}")
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
set(steps
    --swap 0,1,right
    --swap 0,1,down
    --swap 0,2,right
    --swap 0,2,down
    --swap 0,3,right
    --swap 0,3,down
    --swap 0,4,right
    --swap 0,4,down
    --booster column,1,0
    --booster column,0,1
    --booster column,0,2
    --booster column,0,3
    --booster column,0,4
    --booster column,0,5
    --booster column,0,6
    --booster column,0,7
    --booster column,1,8
    --swap 0,1,right
    --swap 0,1,down
    --swap 0,2,right
    --swap 0,2,down
    --swap 0,3,right
    --swap 0,3,down
    --booster column,1,0
    --booster column,0,1
    --booster column,0,2
    --booster column,0,3
)
separate_arguments(steps)
execute_process(COMMAND ${TOOL} play ${LEVEL} --seed 5 --stock 500 --data ${DATA} ${steps} --json
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "crumble-level play failed (${code}): ${err}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${out}")
foreach(line ${lines})
  if(NOT line MATCHES ",\"targetsLeft\":\\[[0-9]+,[0-9]+,[0-9]+,[0-9]+\\],\"stars\":[0-3],\"result\":\"(won|lost|playing)\"\\}$")
    message(FATAL_ERROR "line without the goals' keys: ${line}")
  endif()
endforeach()
list(GET lines -1 last)
if(NOT last MATCHES "\"moveLeft\":0,.*\"targetsLeft\":\\[0,0,0,0\\],\"stars\":3,\"result\":\"won\"")
  message(FATAL_ERROR "the level should end won, its bonus play spent: ${last}")
endif()
execute_process(COMMAND ${SAVE_TOOL} decode ${DATA}/cookie.dat RESULT_VARIABLE code OUTPUT_VARIABLE save)
if(NOT code EQUAL 0 OR NOT save MATCHES "\"level_number\":9999,\"level_score\":[1-9][0-9]*,\"level_star\":3")
  message(FATAL_ERROR "the save file should hold the result: ${save}")
endif()
