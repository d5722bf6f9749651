# Checks the aims checks of `crumble-level check` on the tiny levels of tests/level/aims: a win rate
# above its aim and best-5 % moves below theirs, a cliff between neighbouring aims (none into a
# boss), stale star scores, a level without an aim (a warning), malformed aims files (named, with
# the entry), and a colour that levels 1-10 never show.
cmake_minimum_required(VERSION 3.19)
set(dir ${WORK}/aims_check)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
# The plot and table scripts ask the tool under test for the kind table, not a build/ that may be absent.
set(ENV{CRUMBLE_LEVEL_TOOL} ${TOOL})

function(errors_of out level var)
  string(JSON n LENGTH "${out}")
  math(EXPR last "${n} - 1")
  foreach(k RANGE ${last})
    string(JSON path GET "${out}" ${k} level)
    if(path MATCHES "/${level}.json$")
      string(JSON e GET "${out}" ${k} errors)
      string(JSON w GET "${out}" ${k} warnings)
      set(${var}_errors "${e}" PARENT_SCOPE)
      set(${var}_warnings "${w}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "level ${level} is missing from the check's report: ${out}")
endfunction()

execute_process(COMMAND ${TOOL} check ${FIXTURES}/41.json ${FIXTURES}/42.json ${FIXTURES}/43.json ${FIXTURES}/44.json
                        --games 20 --json
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 1)
  message(FATAL_ERROR "check should fail (exit 1) on the aim fixtures, got ${code}: ${out} ${err}")
endif()
errors_of("${out}" 41 a)
errors_of("${out}" 42 b)
errors_of("${out}" 43 c)
errors_of("${out}" 44 d)
if(NOT a_errors MATCHES "above its aim 0-30 %" OR NOT a_errors MATCHES "best-5 % moves used below its aim 5-9")
  message(FATAL_ERROR "level 41 wins every game against an aim of 0-30 %, in fewer moves than its best-5 % band: ${a_errors}")
endif()
if(NOT b_errors MATCHES "a cliff in the aims: level 41 aims at 0-30 %, level 42 at 90-100 %")
  message(FATAL_ERROR "level 42's aim is 80 points above level 41's: ${b_errors}")
endif()
if(NOT b_errors MATCHES "star scores stale: the 2-star score" OR NOT b_errors MATCHES "star scores stale: the 3-star score")
  message(FATAL_ERROR "level 42's star scores 1/2/3 give every win three stars: ${b_errors}")
endif()
if(b_errors MATCHES "its aim")
  message(FATAL_ERROR "level 42 wins inside its aim: ${b_errors}")
endif()
# The fixtures are tiny boards alike but for a few cells: a near-copy finding is theirs, not the aims'.
function(only_near_copies errors var)
  set(${var} TRUE PARENT_SCOPE)
  string(JSON count LENGTH "${errors}")
  if(count EQUAL 0)
    return()
  endif()
  math(EXPR last "${count} - 1")
  foreach(k RANGE ${last})
    string(JSON e GET "${errors}" ${k})
    if(NOT e MATCHES "^a near-copy of ")
      set(${var} FALSE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()
only_near_copies("${c_errors}" c_clean)
if(NOT c_clean)
  message(FATAL_ERROR "level 43 (a boss 20 points below 42, with star scores from its winning scores) should pass: ${c_errors}")
endif()
only_near_copies("${d_errors}" d_clean)
if(NOT d_clean OR NOT d_warnings MATCHES "no aim in")
  message(FATAL_ERROR "level 44 has no aim: a warning, not an error (${d_errors}; ${d_warnings})")
endif()

# The check plays on while a share lies outside its band but not surely so, up to --max-games:
# level 41 wins all its games against an aim of 0-30 %, which 3 games cannot make sure of (a
# warning at a cap of 3) and 6 can (an error, after doubling past 3). Each row names its seed.
foreach(cap 3 12)
  execute_process(COMMAND ${TOOL} check ${FIXTURES}/41.json --games 3 --max-games ${cap} --seed 5 --json
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(JSON games GET "${out}" 0 games)
  string(JSON seed GET "${out}" 0 seed)
  errors_of("${out}" 41 s)
  if(NOT seed EQUAL 5)
    message(FATAL_ERROR "the check should report the seed it played (5): ${out}")
  endif()
  if(cap EQUAL 3 AND (NOT games EQUAL 3 OR s_errors MATCHES "win rate" OR NOT s_warnings MATCHES "win rate near the edge of its aim.*not settled after 3 games"))
    message(FATAL_ERROR "3 wins in 3 games are not sure to lie above 0-30 %: a warning at the cap (${games} games): ${s_errors} ${s_warnings}")
  endif()
  if(cap EQUAL 12 AND (games LESS 6 OR games GREATER 12 OR NOT s_errors MATCHES "win rate outside its aim: ${games} wins in ${games} games"))
    message(FATAL_ERROR "more games make level 41's win rate surely above its aim (${games} games): ${s_errors} ${s_warnings}")
  endif()
endforeach()

# Malformed aims files stop the check before a game, naming the file and the entry.
set(cases
    "{\"41\": {\"win\": [0.9, 0.2]}}|entry \"41\": \"win\".*low <= high"
    "{\"41\": {\"win\": [0.2, 1.5]}}|entry \"41\": \"win\".*low <= high <= 1"
    "{\"forty\": {\"win\": [0.2, 0.5]}}|entry \"forty\": the key must be a level number"
    "{\"41\": {\"win\": [0.2, 0.5], \"rol\": \"boss\"}}|entry \"41\": unknown member \"rol\""
    "{\"41\": {\"win\": [0.2, 0.5], \"role\": \"tough\"}}|entry \"41\": \"role\" must be"
    "{\"41\": {\"best5MovesUsed\": [3, 4]}}|entry \"41\": \"win\": \\[low, high\\] is missing"
    "{\"41\": {\"win\": 0.5}}|entry \"41\": \"win\".*two numbers"
    "[0.2, 0.5]|want an object of level number"
    "{\"41\": {\"win\": [0.2,|not JSON \\(at byte")
set(k 0)
foreach(case IN LISTS cases)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} text)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${case}" ${from} -1 want)
  math(EXPR k "${k} + 1")
  set(file ${dir}/bad-${k}.json)
  file(WRITE ${file} "${text}")
  execute_process(COMMAND ${TOOL} check ${FIXTURES}/41.json --aims ${file} --games 1
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 1 OR NOT err MATCHES "bad-${k}.json: ${want}" OR out MATCHES "levels checked")
    message(FATAL_ERROR "aims file ${text}: want exit 1 and \"${want}\" before any game, got ${code}: ${out} ${err}")
  endif()
endforeach()

# Levels 1-10 that deal only five colours never show the sixth.
set(ten)
foreach(n RANGE 1 10)
  configure_file(${INSTANT} ${dir}/${n}.json COPYONLY)
  list(APPEND ten ${dir}/${n}.json)
endforeach()
execute_process(COMMAND ${TOOL} check ${ten} --games 1 --json RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
errors_of("${out}" 10 t)
errors_of("${out}" 9 n)
if(NOT t_errors MATCHES "levels 1-10 never show yellow" OR n_errors MATCHES "never show")
  message(FATAL_ERROR "levels 1-10 deal blue to red only: level 10 should say yellow is missing: ${t_errors}")
endif()

# The report carries the aims beside the levels into its table, and curve_table.py writes the
# table (and the picture) with each level's aim against its measured rate.
execute_process(COMMAND /usr/bin/python3 -c "import matplotlib" RESULT_VARIABLE no_plot OUTPUT_QUIET ERROR_QUIET)
if(no_plot EQUAL 0)
  execute_process(COMMAND ${TOOL} report ${FIXTURES}/41.json ${FIXTURES}/43.json ${FIXTURES}/44.json --games 4
                          --player lookahead --out ${dir}/report --no-plot
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(WRITE ${dir}/report/README.md "# Levels\n\n<!-- curve table: written by curve_table.py -->\nSTALE ROWS\n<!-- end of curve table -->\nafter\n")
  execute_process(COMMAND /usr/bin/python3 ${CURVE_TABLE} ${dir}/report/levels.json --readme ${dir}/report/README.md
                  RESULT_VARIABLE table_code OUTPUT_VARIABLE table_out ERROR_VARIABLE table_err)
  file(READ ${dir}/report/README.md readme)
  if(NOT code EQUAL 0 OR NOT table_code EQUAL 0 OR NOT EXISTS ${dir}/report/curve.png)
    message(FATAL_ERROR "report and curve table failed (${code}, ${table_code}): ${out} ${err} ${table_out} ${table_err}")
  endif()
  # Level 41 (aim 0-30 %, hard) wins every game; 43 is a boss in its aim; 44 has none.
  if(NOT readme MATCHES "\\| 41 \\|[^\n]*\\| hard \\| 0–30 \\| 100 \\|[^\n]*\\| above \\|"
     OR NOT readme MATCHES "\\| 43 \\|[^\n]*\\| boss \\| 50–100 \\| 100 \\|[^\n]*\\| in \\|"
     OR NOT readme MATCHES "\\| 44 \\|[^\n]*\\|  \\|  \\| 100 \\|" OR readme MATCHES "STALE ROWS" OR NOT readme MATCHES "after")
    message(FATAL_ERROR "the curve table should show each level's aim against its rate: ${readme}")
  endif()
endif()

# A stretch of ten flat aims with no boss near its end: two warnings.
set(flat "{")
foreach(n RANGE 41 50)
  string(APPEND flat "\"${n}\": {\"win\": [0.9, 1.0], \"role\": \"normal\"}")
  if(n LESS 50)
    string(APPEND flat ", ")
  endif()
endforeach()
file(WRITE ${dir}/flat.json "${flat}}")
execute_process(COMMAND ${TOOL} check ${FIXTURES}/43.json --aims ${dir}/flat.json --games 3 --json
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
errors_of("${out}" 43 f)
if(NOT code EQUAL 0 OR NOT f_warnings MATCHES "levels 41-50: the stretch has no [^ ]*boss[^ ]* among its last three"
   OR NOT f_warnings MATCHES "levels 41-50: the aims are flat")
  message(FATAL_ERROR "levels 41-50 all aim at 90-100 % and none is a boss (${code}): ${f_errors} ${f_warnings}")
endif()
# A boss two levels before the stretch's end closes it as well.
string(REPLACE "\"48\": {\"win\": [0.9, 1.0], \"role\": \"normal\"}" "\"48\": {\"win\": [0.6, 0.7], \"role\": \"boss\"}" early "${flat}}")
file(WRITE ${dir}/early.json "${early}")
execute_process(COMMAND ${TOOL} check ${FIXTURES}/43.json --aims ${dir}/early.json --games 3 --json
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
errors_of("${out}" 43 e)
if(NOT code EQUAL 0 OR e_warnings MATCHES "boss" OR NOT early MATCHES "\"48\": {\"win\": \\[0.6")
  message(FATAL_ERROR "a boss at level 48 closes the stretch 41-50 (${code}): ${e_errors} ${e_warnings}")
endif()
