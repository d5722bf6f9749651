# Games on gingerbread levels that once broke the board: a cascade started by the climbing men
# outlived its move's lock, a second swap began under it and the nodes came apart (or a move was
# counted twice). Each must now end with a whole board.
foreach(game "26 245490" "26 269247" "53 253409" "83 174229" "83 47515" "99 39596" "99 110867")
  separate_arguments(game)
  list(GET game 0 level)
  list(GET game 1 seed)
  execute_process(COMMAND ${TOOL} simulate ${LEVELS}/${level}.json --game-seed ${seed} --json
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "level ${level} seed ${seed}: simulate exited with ${code}: ${err}")
  endif()
  if(NOT out MATCHES "\"stuck\":0[,}]" OR NOT out MATCHES "\"inconsistent\":0[,}]" OR NOT out MATCHES "\"timeouts\":0[,}]")
    message(FATAL_ERROR "level ${level} seed ${seed}: ${out}\n${err}")
  endif()
endforeach()
