# The page's offline copy, run after each link of the web build (cmake -P): copies the manifest,
# replay.js and the pack's icons beside the page, then writes the service worker with the build's digest
# and each file's SHA-256, so that a new build is a new worker with a cache of its own.
#
#   cmake -DSITE=build-web -DWEB=web -DICONS=build/icons -P cmake/WebOffline.cmake
#
# ICONS may be left out to keep the icons already in SITE (scripts/test-web.sh does, to make a
# second build of the same site).
foreach(var SITE WEB)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "WebOffline.cmake needs -D${var}=...")
    endif()
endforeach()

set(sizes 48 128 256)
if(DEFINED ICONS)
    file(MAKE_DIRECTORY ${SITE}/icons)
    foreach(size ${sizes})
        configure_file(${ICONS}/hicolor/${size}x${size}/apps/org.orbelune.Orbelune.png
                       ${SITE}/icons/orbelune-${size}.png COPYONLY)
    endforeach()
endif()
configure_file(${WEB}/orbelune.webmanifest ${SITE}/orbelune.webmanifest COPYONLY)
# The page's replays and kept games, which shell.html loads.
configure_file(${WEB}/replay.js ${SITE}/replay.js COPYONLY)

set(files orbelune.html orbelune.js orbelune.wasm orbelune.data orbelune.webmanifest replay.js)
foreach(size ${sizes})
    list(APPEND files icons/orbelune-${size}.png)
endforeach()
set(listing "")
set(entries "")
foreach(name ${files})
    if(NOT EXISTS ${SITE}/${name})
        message(FATAL_ERROR "The page's file ${SITE}/${name} is missing")
    endif()
    file(SHA256 ${SITE}/${name} digest)
    string(APPEND listing "${digest}  ${name}\n")
    list(APPEND entries "  \"${name}\": \"${digest}\"")
endforeach()
list(JOIN entries ",\n" ORBELUNE_FILES)
# The build's digest is that of its listing and of the worker's own code: any of them changed is
# another build, with a cache of its own.
file(SHA256 ${WEB}/orbelune-sw.js digest)
string(APPEND listing "${digest}  orbelune-sw.js\n")
string(SHA256 ORBELUNE_BUILD "${listing}")
string(SUBSTRING ${ORBELUNE_BUILD} 0 16 ORBELUNE_BUILD)
configure_file(${WEB}/orbelune-sw.js ${SITE}/orbelune-sw.js @ONLY)
