# Copies the page's files into OUT and stamps the service worker with the script's hash, so
# that each build's worker is new and replaces the cached files of the one before.
file(MD5 ${SCRIPT} stamp)
string(SUBSTRING ${stamp} 0 12 stamp)
file(COPY ${SCRIPT} ${SRC}/index.html ${SRC}/manifest.webmanifest DESTINATION ${OUT})
file(READ ${SRC}/sw.js worker)
string(REPLACE "@KK_WEB_STAMP@" ${stamp} worker "${worker}")
file(WRITE ${OUT}/sw.js "${worker}")
