# Joins the page's modules (MODULES, in order, parted by commas) into one script, OUT, in a scope of its own:
# emscripten puts it before its code (--pre-js), and only KK and the hook are seen outside.
set(text "// The page's half of the web host, joined from src/platform/web/page/ at the build.\nvar KK = {};\n(function () {\n'use strict';\n")
string(REPLACE "," ";" MODULES "${MODULES}")
foreach(module ${MODULES})
  file(READ ${module} body)
  get_filename_component(name ${module} NAME)
  string(APPEND text "\n// ---- ${name} ----\n${body}")
endforeach()
string(APPEND text "})();\n")
file(WRITE ${OUT}.new "${text}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
