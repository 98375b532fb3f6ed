# The browser build's page: a folder of static files that opens from file:// as from any web
# server. umova.js is the program, its WebAssembly inside it (a page from file:// may load
# scripts but not fetch files); index.html, page.js and page.css are the page; xterm.js and
# xterm.css, from the npm packages (`npm ci` at the top of the source tree), draw its screen.
set(page_dir ${CMAKE_BINARY_DIR}/page)
set(xterm_dir ${CMAKE_SOURCE_DIR}/node_modules/@xterm/xterm)
if(NOT EXISTS ${xterm_dir}/lib/xterm.js)
  message(FATAL_ERROR "The page needs xterm.js from npm: run `npm ci` in ${CMAKE_SOURCE_DIR}")
endif()

set(page_library ${CMAKE_CURRENT_LIST_DIR}/page_library.js)
set_target_properties(umova PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${page_dir})
set_property(TARGET umova APPEND PROPERTY LINK_DEPENDS ${page_library})
target_link_options(umova PRIVATE
  --js-library ${page_library}
  # A run is one instance of the program, made afresh by the page for each run.
  -sMODULARIZE=1 -sEXPORT_NAME=createUmova -sENVIRONMENT=web -sSINGLE_FILE=1
  # The program's streams are the console's: no file system comes along.
  -sFILESYSTEM=0
  # The program ends through its exit, which the page is told of.
  -sEXIT_RUNTIME=1
  # Waiting for a key or the timer, the program sleeps and the page goes on.
  -sASYNCIFY=1 -sASYNCIFY_IMPORTS=umova_page_wait_for_keys -sASYNCIFY_STACK_SIZE=16384
  # The places of run-time errors are offsets in the WebAssembly module.
  -sUSE_OFFSET_CONVERTER=1)

# Debian's emscripten finds its JavaScript parser among the system's node modules.
find_path(UMOVA_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(UMOVA_NODE_MODULES)
  set_property(TARGET umova PROPERTY RULE_LAUNCH_LINK
               "${CMAKE_COMMAND} -E env NODE_PATH=${UMOVA_NODE_MODULES}")
endif()

foreach(file index.html page.js page.css)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/page/${file} ${page_dir}/${file} COPYONLY)
endforeach()
configure_file(${xterm_dir}/lib/xterm.js ${page_dir}/xterm.js COPYONLY)
configure_file(${xterm_dir}/css/xterm.css ${page_dir}/xterm.css COPYONLY)
configure_file(${xterm_dir}/LICENSE ${page_dir}/xterm-LICENSE.txt COPYONLY)
