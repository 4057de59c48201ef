# Writes the worklet's WebAssembly module (WASM) as base64 into a script (OUT) that names it
# KK_SPEAKER_WASM, for the page's script to hand to its AudioWorklet.
execute_process(COMMAND base64 -w0 ${WASM} OUTPUT_VARIABLE bytes RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "base64 of ${WASM} failed")
endif()
file(WRITE ${OUT}.new "// The speaker's synthesiser for the page's AudioWorklet (speaker_worklet.cpp), built at the build.\nvar KK_SPEAKER_WASM = '${bytes}';\n")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
