# Building blocks of the programs' own CMakeLists.

if(MEMCHECK)
  find_program(VALGRIND valgrind REQUIRED)
endif()

# Under wine: a prefix of the build's own, made once before the tests, with
# no debug noise and no offer to install .NET or a browser engine, and one
# wineserver kept up from the first test to the last.
if(CMAKE_CROSSCOMPILING AND WIN32 AND BUILD_TESTING)
  find_program(WINESERVER wineserver REQUIRED)
  set(WINE_ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix;WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
  set(wine_server ${CMAKE_CURRENT_LIST_DIR}/../tests/wine_server.sh)
  add_test(NAME wine.prefix
    COMMAND bash ${wine_server} start ${WINESERVER} ${CMAKE_CROSSCOMPILING_EMULATOR})
  set_tests_properties(wine.prefix PROPERTIES ENVIRONMENT "${WINE_ENVIRONMENT}" FIXTURES_SETUP wine TIMEOUT 300)
  add_test(NAME wine.server.stop COMMAND bash ${wine_server} stop ${WINESERVER})
  set_tests_properties(wine.server.stop PROPERTIES ENVIRONMENT "${WINE_ENVIRONMENT}" FIXTURES_CLEANUP wine TIMEOUT 60)
endif()

set(TRANSCRIPT_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../tests/transcript.sh)

# add_transcript(<program> <case> <status>)
# Feeds cases/<case>.in to the program through a pipe and compares its whole
# standard output with cases/<case>.out, byte for byte, and its exit status.
# A case named pasos_* runs the program with --pasos, error_* with --error,
# orden_* with --orden, mapa_* with --mapa (syssolve's own), pasos_error_*
# with both, pasos_error_orden_* with the three, and so on (the options'
# words in that order).
# TRANSCRIPT_RUNNER (for example wine) is put before the program when set;
# with MEMCHECK the same run is a second test under valgrind.
function(add_transcript program case status)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/cases)
  set(runs transcript)
  if(MEMCHECK)
    list(APPEND runs memcheck)
  endif()
  foreach(label ${runs})
    if(label STREQUAL memcheck)
      # Any memory error or leak of any kind turns into exit status 99,
      # which fails the comparison of statuses.
      set(runner ${VALGRIND} --quiet --error-exitcode=99 --leak-check=full
                 --show-leak-kinds=all --errors-for-leak-kinds=all)
    else()
      set(runner ${TRANSCRIPT_RUNNER})
    endif()
    set(test ${program}.${label}.${case})
    set(options)
    if(case MATCHES "^pasos_")
      set(options --pasos)
    endif()
    if(case MATCHES "^(pasos_)?error_")
      list(APPEND options --error)
    endif()
    if(case MATCHES "^(pasos_)?(error_)?orden_")
      list(APPEND options --orden)
    endif()
    if(case MATCHES "^(pasos_)?(error_)?(orden_)?mapa_")
      list(APPEND options --mapa)
    endif()
    add_test(NAME ${test}
      COMMAND bash ${TRANSCRIPT_SCRIPT} ${status} ${dir}/${case}.in ${dir}/${case}.out
              ${runner} $<TARGET_FILE:${program}> ${options})
    set_tests_properties(${test} PROPERTIES LABELS ${label} TIMEOUT 120)
    if(CMAKE_CROSSCOMPILING AND WIN32)
      # Windows writes CR LF line ends; the expected files have LF.
      set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "TRANSCRIPT_CRLF=1;TRANSCRIPT_WINE=1;${WINE_ENVIRONMENT}" FIXTURES_REQUIRED wine)
    endif()
  endforeach()
endfunction()

# manual_page(<name> <out>): the program's own page, <name>.1 in its folder,
# with the sections every program's page shares (console/manual/) put in
# where it says @MANUAL_HEAD@, @MANUAL_SYNOPSIS@, @MANUAL_OPTIONS@ and
# @MANUAL_SECTIONS@, its name in them, the version of project(), and in
# "VEASE TAMBIEN" the other programs of the file programs.
set(MANUAL_DIR ${CMAKE_CURRENT_LIST_DIR}/../console/manual)
function(manual_page name out)
  set(MANUAL_NAME ${name})
  string(TOUPPER ${name} MANUAL_TITLE)
  set(others ${PROGRAMS})
  list(REMOVE_ITEM others ${name})
  list(TRANSFORM others PREPEND ".BR ")
  list(TRANSFORM others APPEND " (1)")
  list(JOIN others ",\n" MANUAL_SEE_ALSO)
  foreach(part head synopsis options sections)
    set(file ${MANUAL_DIR}/${part}.man)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} text)
    string(CONFIGURE "${text}" text @ONLY)
    string(TOUPPER ${part} part)
    string(STRIP "${text}" MANUAL_${part})
  endforeach()
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${name}.1 ${out} @ONLY)
endfunction()

# add_program(<name> CORE <sources> TESTS <sources>)
# The program's arithmetic as a library of its own (so unit tests reach it),
# the executable from main.cpp, its unit tests and its piped transcripts,
# one for each row of cases/list ("case status  what it shows").
function(add_program name)
  cmake_parse_arguments(P "" "" "CORE;TESTS" ${ARGN})
  add_library(${name}_core STATIC ${P_CORE})
  # (the console's header-only helpers for arithmetic, figures.h)
  target_include_directories(${name}_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/console/interface)
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_core console)
  target_link_options(${name} PRIVATE ${PROGRAM_LINK_OPTIONS})
  if(EMSCRIPTEN)
    # For the page: a factory createProgram() in <name>.js, which the script
    # hands to the page (console/web/hand_loader.js), and the program
    # in <name>.wasm, which a static host sends compressed (for the file
    # system, web/CMakeLists.txt writes <name>.wasm.js). Reads from the
    # page's keyboard wait (ASYNCIFY); only direct calls lead to them (see
    # KeyboardInput::peek), so indirect calls are left uninstrumented. No
    # file system: the standard streams are the page's (console/web/stdio.js).
    # What this asks of the code: docs/developing.md, "The web build's
    # constraints".
    # The link optimises for size, as emcc optimises the wasm and minifies
    # the JavaScript only there. Node runs the same files for the
    # transcripts.
    set(web_stdio ${PROJECT_SOURCE_DIR}/console/web/stdio.js)
    set(loader_start ${PROJECT_SOURCE_DIR}/console/web/loader_start.js)
    set(hand_loader ${PROJECT_SOURCE_DIR}/console/web/hand_loader.js)
    # The heap may grow (up to the browser's 2 GiB), as a native program's
    # would.
    target_link_options(${name} PRIVATE -Oz -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1
      -sFILESYSTEM=0 --js-library ${web_stdio} -sMALLOC=emmalloc -sALLOW_MEMORY_GROWTH=1
      -sMODULARIZE=1 -sEXPORT_NAME=createProgram -sENVIRONMENT=web,node
      --extern-pre-js ${loader_start} --extern-post-js ${hand_loader})
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${web_stdio} ${loader_start} ${hand_loader})
    # The wasm optimised for size once more (see WASM_OPT). The loader
    # minified as the page's own scripts are (emcc leaves its
    # names long without the Closure Compiler): a phone fetches and parses
    # it before the first prompt.
    set(loader ${CMAKE_BINARY_DIR}/web/${name}.js)
    set(wasm ${CMAKE_BINARY_DIR}/web/${name}.wasm)
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${WASM_OPT} -Oz ${wasm} -o ${wasm}
      COMMAND ${ESBUILD} ${loader} --minify --log-level=warning --outfile=${loader}.min
      COMMAND ${CMAKE_COMMAND} -E rename ${loader}.min ${loader}
      VERBATIM)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web)
    # Its manual page, which the page shows as HTML (web/manual.js).
    manual_page(${name} ${CMAKE_CURRENT_BINARY_DIR}/${name}.1)
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(NOT WIN32 AND NOT EMSCRIPTEN)
    # The manual page, installed compressed, as Debian wants it (gzip -n: no
    # name or time inside).
    set(page ${CMAKE_CURRENT_BINARY_DIR}/${name}.1)
    manual_page(${name} ${page})
    add_custom_command(OUTPUT ${page}.gz
      COMMAND gzip -9nkf ${page}
      DEPENDS ${page} VERBATIM)
    add_custom_target(${name}_man ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
  if(NOT BUILD_TESTING)
    return()
  endif()
  if(P_TESTS AND GTest_FOUND)
    add_executable(${name}_test ${P_TESTS})
    target_link_libraries(${name}_test PRIVATE ${name}_core GTest::gtest_main)
    # Named for the program, so that ctest -R <name> runs them too.
    gtest_discover_tests(${name}_test TEST_PREFIX ${name}.unit. PROPERTIES LABELS unit)
  endif()
  set(list ${CMAKE_CURRENT_SOURCE_DIR}/cases/list)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  file(STRINGS ${list} rows REGEX "^[A-Za-z0-9_]+ +[0-9]+")
  foreach(row ${rows})
    string(REGEX MATCH "^([A-Za-z0-9_]+) +([0-9]+)" row "${row}")
    add_transcript(${name} ${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
  endforeach()
endfunction()

# add_terminal_test(<owner>.<what> <case> <program> [arg])
# tests/terminal.sh's CASE run on the program in a real terminal (tmux), as
# the test <owner>.terminal.<what>; the console's own cases are in
# console/terminal.sh, a program's in its folder's terminal.sh. For the
# build machine only.
function(add_terminal_test name case program)
  if(NOT BUILD_TESTING OR CMAKE_CROSSCOMPILING)
    return()
  endif()
  string(REGEX REPLACE "^([^.]+)\\.(.*)$" "\\1.terminal.\\2" test ${name})
  add_test(NAME ${test}
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/terminal.sh ${case} $<TARGET_FILE:${program}> ${ARGN})
  set_tests_properties(${test} PROPERTIES LABELS terminal TIMEOUT 120)
endfunction()
