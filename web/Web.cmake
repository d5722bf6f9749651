# The browser build's libraries and link settings; included by the top CMakeLists.txt when
# configured with emcmake (scripts/web.sh does that). CRUMBLE_WEB_PREFIX is where web.sh
# installed the libraries of web/libraries/ and a copy of the JSON headers.
set(CRUMBLE_WEB_PREFIX "" CACHE PATH "Libraries built for the browser (scripts/web.sh)")
if(NOT EXISTS "${CRUMBLE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "CRUMBLE_WEB_PREFIX (${CRUMBLE_WEB_PREFIX}) holds no browser libraries; build with scripts/web.sh")
endif()
# Emscripten's C++ library keeps the coroutine types in std::experimental (see web/compat/).
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
set(CRUMBLE_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(CRUMBLE_BUILD_BENCH OFF CACHE BOOL "" FORCE)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${CRUMBLE_WEB_PREFIX}/include)

add_library(crumble::mbedcrypto STATIC IMPORTED)
set_target_properties(crumble::mbedcrypto PROPERTIES IMPORTED_LOCATION ${CRUMBLE_WEB_PREFIX}/lib/libmbedcrypto.a
                                                     INTERFACE_INCLUDE_DIRECTORIES ${CRUMBLE_WEB_PREFIX}/include)

add_library(crumble::websdl INTERFACE IMPORTED)
target_include_directories(crumble::websdl INTERFACE ${CRUMBLE_WEB_PREFIX}/include/SDL2)
foreach(lib SDL2_ttf freetype SDL2_image SDL2_mixer SDL2)
  target_link_libraries(crumble::websdl INTERFACE ${CRUMBLE_WEB_PREFIX}/lib/lib${lib}.a)
endforeach()
target_link_options(crumble::websdl INTERFACE -sUSE_SDL=0)

# crumble_web_executable(TARGET): links TARGET as <name>.js + <name>.wasm for web/index.html,
# with the IndexedDB-backed data folder of web/storage.js.
function(crumble_web_executable target)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/storage.js" "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/sound.js"
    "-sEXPORTED_RUNTIME_METHODS=['FS']"
    # SDL's browser audio calls dynCall; the name is read from a file, as its "$" would not
    # survive the build tool's command line.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/storage.js
                                                            ${PROJECT_SOURCE_DIR}/web/sound.js)
endfunction()
