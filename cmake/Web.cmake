# The game as a web page (scripts/web.sh): orbelune.html, .js, .wasm and .data, the asset pack
# preloaded into the page's file system at /data.
set(ORBELUNE_WEB_PACK "" CACHE PATH "The native build's asset pack (its data folder)")
if(NOT IS_DIRECTORY "${ORBELUNE_WEB_PACK}/Image")
    message(FATAL_ERROR "ORBELUNE_WEB_PACK must name a built asset pack (build/data)")
endif()

# SIMD and bulk memory for the code: see add_compile_options in CMakeLists.txt.
set_target_properties(orbelune PROPERTIES SUFFIX ".html")
target_link_options(orbelune PRIVATE
    -msimd128
    -mbulk-memory
    # Every wait of the game hands the page's one thread to the browser and comes back
    # (platform/browser/Browser.cpp), so the main loop stays the game's own.
    -sASYNCIFY
    -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH
    -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web
    -sEXIT_RUNTIME
    -sEXPORTED_RUNTIME_METHODS=FS
    # The settings file (mounted on its folder) and kept games (web/replay.js mounts them at
    # /state) live in the browser's own storage, IndexedDB.
    -lidbfs.js
    # SDL's Web Audio code calls two functions of the page's own library (named in a file:
    # their names start with a dollar, which no build tool passes through unharmed).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
    # The page stays as written (the packaged emscripten cannot run its HTML minifier).
    -sMINIFY_HTML=0
    "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
    "SHELL:--preload-file ${ORBELUNE_WEB_PACK}/Image@/data/Image"
    "SHELL:--preload-file ${ORBELUNE_WEB_PACK}/Sound@/data/Sound")
set_property(TARGET orbelune APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
set_property(TARGET orbelune APPEND PROPERTY LINK_DEPENDS ${ORBELUNE_WEB_PACK}/.demo-stamp)

# Phones and offline play: the manifest, the pack's icons (drawn by the native build) and the
# service worker, whose digests are those of the files this link wrote.
set(ORBELUNE_WEB_ICONS "${ORBELUNE_WEB_PACK}/../icons" CACHE PATH
    "The native build's icons (build/icons)")
if(NOT EXISTS "${ORBELUNE_WEB_ICONS}/.stamp")
    message(FATAL_ERROR "ORBELUNE_WEB_ICONS must name the native build's icons (build/icons)")
endif()
add_custom_command(TARGET orbelune POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSITE=$<TARGET_FILE_DIR:orbelune> -DWEB=${CMAKE_SOURCE_DIR}/web
            -DICONS=${ORBELUNE_WEB_ICONS} -P ${CMAKE_SOURCE_DIR}/cmake/WebOffline.cmake
    COMMENT "Writing the page's service worker")
set_property(TARGET orbelune APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/orbelune-sw.js
    ${CMAKE_SOURCE_DIR}/web/orbelune.webmanifest ${CMAKE_SOURCE_DIR}/web/replay.js
    ${CMAKE_SOURCE_DIR}/cmake/WebOffline.cmake ${ORBELUNE_WEB_ICONS}/.stamp)
