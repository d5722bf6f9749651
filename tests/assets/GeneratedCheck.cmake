# Runs the map generator on a copy of the assets it writes and compares: a hand edit of a
# generated file would be lost at the generator's next run.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/tools/map)
file(COPY ${SOURCE}/tools/map/make_map.py DESTINATION ${SCRATCH}/tools/map)
# The map reads its zones' heights from the art code that draws them.
file(COPY ${SOURCE}/tools/art DESTINATION ${SCRATCH}/tools PATTERN "__pycache__" EXCLUDE)
file(COPY ${SOURCE}/assets DESTINATION ${SCRATCH} PATTERN "levels" EXCLUDE PATTERN "pictures" EXCLUDE
     PATTERN "Sounds" EXCLUDE)
execute_process(COMMAND ${PYTHON} ${SCRATCH}/tools/map/make_map.py RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tools/map/make_map.py failed (${rc})")
endif()
# The copy holds every template; whatever the generator wrote differently shows up.
file(GLOB_RECURSE files RELATIVE ${SCRATCH}/assets ${SCRATCH}/assets/*.json)
foreach(f ${files})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SOURCE}/assets/${f} ${SCRATCH}/assets/${f} RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    message(FATAL_ERROR "assets/${f} differs from what tools/map/make_map.py writes: run the generator, do not edit it by hand")
  endif()
endforeach()
