# The page, built by emscripten (emcmake cmake -S . -B build-emcc): the game, the platform's
# common code and the web host, and nothing of the native build but its two tools, makefonts
# and makeicons, which run natively (KK_NATIVE_BUILD holds them; make web builds them first).
# The page is assembled in KK_WEB_DIR: index.html, kultakuningas.js and its WebAssembly (also
# as a script, for a page opened from a file), the speaker's own module for the AudioWorklet,
# the manifest, the service worker and icons.
set(KK_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "A native build folder holding makefonts and makeicons")
set(KK_WEB_DIR ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "Where the page is assembled")
set(KK_PSF_GZ /usr/share/consolefonts/Uni2-VGA8.psf.gz CACHE FILEPATH "VGA 8x8 console font")
set(KK_HERSHEY_DIR /usr/share/hershey-fonts CACHE PATH "Hershey .jhf fonts")
set(KK_WEB_SRC_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)

set(KK_FONT_CPP ${CMAKE_BINARY_DIR}/generated/font_data.cpp)
add_custom_command(
  OUTPUT ${KK_FONT_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND gzip -dc ${KK_PSF_GZ} > ${CMAKE_BINARY_DIR}/generated/vga8.psf
  COMMAND ${KK_NATIVE_BUILD}/makefonts ${CMAKE_BINARY_DIR}/generated/vga8.psf
          ${KK_HERSHEY_DIR}/rowmant.jhf ${KK_HERSHEY_DIR}/rowmans.jhf ${KK_HERSHEY_DIR}/futural.jhf
          ${KK_FONT_CPP}
  DEPENDS ${KK_NATIVE_BUILD}/makefonts ${KK_PSF_GZ}
  COMMENT "Compiling the console and Hershey fonts into data (native makefonts)")

# The common code of the platform, the game without its command-line printouts, the web host.
# The best hold is the one of a single thread, counted per deal (src/odds/besthold_stepped.cpp).
file(GLOB KK_PLATFORM_SRC CONFIGURE_DEPENDS src/platform/*.cpp)
file(GLOB_RECURSE KK_GAME_SRC CONFIGURE_DEPENDS
  src/shell/*.cpp src/game/*.cpp src/view/*.cpp src/input/*.cpp src/help/*.cpp src/save/*.cpp
  src/odds/*.cpp src/history/*.cpp src/training/*.cpp src/reportview/*.cpp)
list(FILTER KK_GAME_SRC EXCLUDE REGEX "src/shell/main\\.cpp$|src/odds/besthold\\.cpp$")
# The reports: training's figures, and the chart and the statistics that the page asks for by
# the functions of src/report/webexport.cpp.
file(GLOB KK_REPORT_SRC CONFIGURE_DEPENDS src/report/*.cpp)
list(APPEND KK_GAME_SRC ${KK_REPORT_SRC})
file(GLOB KK_WEB_SRC CONFIGURE_DEPENDS ${KK_WEB_SRC_DIR}/*.cpp)

# The strategy charts that the native build derived (the panel and the chart name a deal's line).
set(KK_CHART_CPP ${KK_NATIVE_BUILD}/generated/strategy_charts.cpp)
# The page's own script, one module per concern, joined in this order (each uses those before).
set(KK_PAGE_MODULES base hook sleeps canvas input controls pad reports sound files console start)
list(TRANSFORM KK_PAGE_MODULES PREPEND ${KK_WEB_SRC_DIR}/page/)
list(TRANSFORM KK_PAGE_MODULES APPEND .js)
list(JOIN KK_PAGE_MODULES "," KK_PAGE_MODULE_LIST)
set(KK_PAGE_JS ${CMAKE_BINARY_DIR}/generated/page.js)
add_custom_command(
  OUTPUT ${KK_PAGE_JS}
  COMMAND ${CMAKE_COMMAND} "-DMODULES=${KK_PAGE_MODULE_LIST}" -DOUT=${KK_PAGE_JS} -P ${KK_WEB_SRC_DIR}/joinpage.cmake
  DEPENDS ${KK_PAGE_MODULES} ${KK_WEB_SRC_DIR}/joinpage.cmake
  COMMENT "Joining the page's script" VERBATIM)
add_custom_target(kk_page_js DEPENDS ${KK_PAGE_JS})

add_executable(kultakuningas ${KK_WEB_SRC} ${KK_PLATFORM_SRC} ${KK_GAME_SRC} ${KK_FONT_CPP} ${KK_CHART_CPP})
target_include_directories(kultakuningas PRIVATE src)
set_target_properties(kultakuningas PROPERTIES SUFFIX .js)
# No install on the web: the share folder is never looked for.
# The count of a deal's holds (F1, the history) is the page's longest work: optimised for
# speed, and outside the link-time optimisation, which would compile it for size again.
set_source_files_properties(src/odds/strategydeal.cpp src/game/evaluate.cpp PROPERTIES COMPILE_OPTIONS "-O3;-fno-lto")
set_property(SOURCE src/platform/datafolder.cpp APPEND PROPERTY COMPILE_DEFINITIONS KK_SHARE_FROM_BIN="")
target_compile_options(kultakuningas PRIVATE -Os -flto -fno-rtti -include ${KK_WEB_SRC_DIR}/libcxx_compat.h)
# The page's first load is small: the WebAssembly is a file of its own (compiled as it streams
# in; a page opened from a file gets it from kultakuningas.wasm.js instead), optimised at the
# link for size, with the small allocator. Asyncify rewrites only the functions that can be on
# the stack when the program sleeps: indirect calls are taken to stay awake, but for main's,
# where runProgram (inlined into it) runs the title menu's items from a table.
target_link_options(kultakuningas PRIVATE
  -Os -flto -sMALLOC=emmalloc -sASYNCIFY -sASYNCIFY_STACK_SIZE=16384
  -sASYNCIFY_IGNORE_INDIRECT=1 -sASYNCIFY_ADD=[main] -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=16MB -sMAXIMUM_MEMORY=64MB -sTOTAL_STACK=1MB
  -lidbfs.js -sFORCE_FILESYSTEM=1 --embed-file ${CMAKE_SOURCE_DIR}/data/POKER.HLP@/kultakuningas/POKER.HLP
  --pre-js ${KK_PAGE_JS}
  -sEXPORTED_FUNCTIONS=_main,_kk_strategy_report,_kk_stats_report -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  # Only what the page's script gives emscripten is looked for: the rest of its glue goes.
  -sSUPPORT_LONGJMP=0 -sTEXTDECODER=2
  -sINCOMING_MODULE_JS_API=[preRun,print,printErr,onAbort,onRuntimeInitialized,wasmBinary])
add_dependencies(kultakuningas kk_page_js)
set_property(TARGET kultakuningas APPEND PROPERTY LINK_DEPENDS ${KK_PAGE_JS})

# The speaker's synthesiser for the page's AudioWorklet: synth.cpp in a WebAssembly module of its
# own, which the audio thread runs without the game. It is a file of the page's folder, fetched
# when the sound first starts, so that the first load does not carry it (assemble.cmake).
add_executable(kk_speaker_worklet ${KK_WEB_SRC_DIR}/worklet/speaker_worklet.cpp src/platform/synth.cpp)
target_include_directories(kk_speaker_worklet PRIVATE src)
set_target_properties(kk_speaker_worklet PROPERTIES SUFFIX .wasm)
target_compile_options(kk_speaker_worklet PRIVATE -Oz -flto -fno-exceptions -fno-rtti -include ${KK_WEB_SRC_DIR}/libcxx_compat.h)
target_link_options(kk_speaker_worklet PRIVATE
  -Oz -flto -fno-exceptions --no-entry -sSTANDALONE_WASM=1 -sINITIAL_MEMORY=1MB -sALLOW_MEMORY_GROWTH=0 -sTOTAL_STACK=32768 -sMALLOC=emmalloc
  -sEXPORTED_FUNCTIONS=_kk_synth_open,_kk_synth_change,_kk_synth_render,_kk_synth_delay)

# The page's folder: the script and its WebAssembly, the speaker's, the page and its files, the
# game's icons at 192 and 512.
add_custom_target(web ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KK_WEB_DIR}/icons
  COMMAND ${KK_NATIVE_BUILD}/makeicons ${KK_WEB_DIR}/icons 192 512
  COMMAND ${CMAKE_COMMAND} -DSRC=${KK_WEB_SRC_DIR} -DOUT=${KK_WEB_DIR} -DSCRIPT=$<TARGET_FILE:kultakuningas>
          -DSPEAKER=$<TARGET_FILE:kk_speaker_worklet> -P ${KK_WEB_SRC_DIR}/assemble.cmake
  DEPENDS kultakuningas kk_speaker_worklet ${KK_WEB_SRC_DIR}/index.html ${KK_WEB_SRC_DIR}/sw.js ${KK_WEB_SRC_DIR}/manifest.webmanifest
  COMMENT "Assembling the page in ${KK_WEB_DIR}")
