# The generated levels are what make_levels.py writes from its table and tuned.json (no hand edit
# lost at the next run), and the designer gives the same level for the same aim and seed.
# Run by CTest with -DTOOL=<crumble-level> -DPYTHON=<python3> -DLEVELS=<assets/levels> -DWORK=<dir>.
set(dir ${WORK}/design-check)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir}/levels)
set(ENV{CRUMBLE_LEVEL_TOOL} ${TOOL})
get_filename_component(here ${CMAKE_CURRENT_LIST_FILE} DIRECTORY)

execute_process(COMMAND ${PYTHON} ${here}/make_levels.py --out ${dir}/levels
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "make_levels.py failed (${code}): ${out}${err}")
endif()
foreach(n RANGE 7 100)
  file(READ ${dir}/levels/${n}.json made)
  file(READ ${LEVELS}/${n}.json shipped)
  if(NOT made STREQUAL shipped)
    message(FATAL_ERROR "assets/levels/${n}.json is not what make_levels.py writes: change the table or tuned.json, then run it")
  endif()
endforeach()
file(READ ${dir}/levels/aims.json made)
file(READ ${LEVELS}/aims.json shipped)
if(NOT made STREQUAL shipped)
  message(FATAL_ERROR "assets/levels/aims.json is not what make_levels.py writes")
endif()

# One aim twice: the same file, and it meets the aim (exit 0).
foreach(k 1 2)
  execute_process(COMMAND ${PYTHON} ${here}/design.py --tool ${TOOL} --threads 2 aim --win 0.55,0.85
                          --mechanics cage,cookie --size 8x8 --colours 5 --seed 4 --out ${dir}/aim${k}.json
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "design.py aim did not meet its aim (${code}): ${out}${err}")
  endif()
endforeach()
file(READ ${dir}/aim1.json one)
file(READ ${dir}/aim2.json two)
if(NOT one STREQUAL two)
  message(FATAL_ERROR "design.py gave two levels for one aim and seed")
endif()
execute_process(COMMAND ${TOOL} validate ${dir}/aim1.json RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the designed level does not validate: ${out}${err}")
endif()
