# Copies the page's files into OUT and stamps the service worker with the script's and the
# WebAssembly's hash, so that each build's worker is new and replaces the cached files of the
# one before. A page opened from a file may not fetch the WebAssembly: kultakuningas.wasm.js
# carries it for that page as a script, which a file may load.
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
set(wasm ${dir}/${name}.wasm)
file(MD5 ${SCRIPT} stamp)
file(MD5 ${wasm} wasmStamp)
string(MD5 stamp "${stamp}${wasmStamp}")
string(SUBSTRING ${stamp} 0 12 stamp)
file(COPY ${SCRIPT} ${wasm} ${SRC}/index.html ${SRC}/manifest.webmanifest DESTINATION ${OUT})
file(READ ${SRC}/sw.js worker)
string(REPLACE "@KK_WEB_STAMP@" ${stamp} worker "${worker}")
file(WRITE ${OUT}/sw.js "${worker}")
execute_process(COMMAND base64 -w 0 ${wasm} OUTPUT_VARIABLE base64 RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "base64 could not read ${wasm}")
endif()
file(WRITE ${OUT}/${name}.wasm.js
  "// The WebAssembly of ${name}.js, for a page opened from a file.\n"
  "var Module = { wasmBinary: Uint8Array.from(atob('${base64}'), function (c) { return c.charCodeAt(0); }) };\n")
