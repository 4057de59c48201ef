# Copies the page's files into OUT, the speaker's WebAssembly (SPEAKER) as kultakuningas-speaker.wasm,
# and stamps the service worker with the script's and both WebAssemblies' hash, so that each build's
# worker is new and replaces the cached files of the one before. A page opened from a file may not
# fetch: kultakuningas.wasm.js carries both WebAssemblies for that page as a script, which a file
# may load.
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
set(wasm ${dir}/${name}.wasm)
file(MD5 ${SCRIPT} stamp)
file(MD5 ${wasm} wasmStamp)
file(MD5 ${SPEAKER} speakerStamp)
string(MD5 stamp "${stamp}${wasmStamp}${speakerStamp}")
string(SUBSTRING ${stamp} 0 12 stamp)
file(COPY ${SCRIPT} ${wasm} ${SRC}/index.html ${SRC}/manifest.webmanifest DESTINATION ${OUT})
file(COPY_FILE ${SPEAKER} ${OUT}/${name}-speaker.wasm ONLY_IF_DIFFERENT)
file(READ ${SRC}/sw.js worker)
string(REPLACE "@KK_WEB_STAMP@" ${stamp} worker "${worker}")
file(WRITE ${OUT}/sw.js "${worker}")
foreach(file wasm SPEAKER)
  execute_process(COMMAND base64 -w 0 ${${file}} OUTPUT_VARIABLE base64_${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "base64 could not read ${${file}}")
  endif()
endforeach()
file(WRITE ${OUT}/${name}.wasm.js
  "// The WebAssembly of ${name}.js and the speaker's (sound.js), for a page opened from a file.\n"
  "var Module = { wasmBinary: Uint8Array.from(atob('${base64_wasm}'), function (c) { return c.charCodeAt(0); }),\n"
  "  speakerWasm: '${base64_SPEAKER}' };\n")
