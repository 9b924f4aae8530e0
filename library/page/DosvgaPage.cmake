# dosvga_add_page(TARGET [DESTINATION DIR] [KEYS KEY...]): the page of a
# program of the library, in the web build: DIR (default
# pages/TARGET/ in the build directory) gets index.html with the program's
# screen, the bar's tools (fullscreen, screenshot, record, keys), on-screen
# keys (KEY: key-script names, default Enter Esc Space and the arrows) and
# the folder, the site's modules it is made of, the npm packages and the
# program's .js and .wasm. TARGET must be a JavaScript name (its factory's).
# A static folder: any web server serves it.
set(DOSVGA_PAGE_WEB_DIR ${CMAKE_CURRENT_LIST_DIR}/../../web)
function(dosvga_add_page target)
  cmake_parse_arguments(arg "" "DESTINATION" "KEYS" ${ARGN})
  if(NOT target MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "dosvga_add_page(${target}): the page names the program's factory after it, so it must be a JavaScript name")
  endif()
  set(dir ${arg_DESTINATION})
  if(NOT dir)
    set(dir ${CMAKE_BINARY_DIR}/pages/${target})
  endif()
  set(keys ${arg_KEYS})
  if(NOT keys)
    set(keys Enter Esc Space Up Down Left Right)
  endif()
  page_program(${target})

  # index.html: the site's import map (the npm packages' entry files), the keys as buttons.
  file(READ ${DOSVGA_PAGE_WEB_DIR}/index.html site_page)
  string(REGEX MATCH "<script type=\"importmap\">[^<]*</script>" PAGE_IMPORT_MAP "${site_page}")
  set(PAGE_KEYS)
  foreach(key ${keys})
    set(script "${key}")
    if(NOT key MATCHES "^.$")
      set(script "{${key}}")
    endif()
    string(APPEND PAGE_KEYS "        <button type=\"button\" data-key=\"${script}\">${key}</button>\n")
  endforeach()
  set(PAGE_PROGRAM ${target})
  configure_file(${DOSVGA_PAGE_WEB_DIR}/program.html.in ${CMAKE_CURRENT_BINARY_DIR}/${target}_page.html @ONLY)

  get_property(modules GLOBAL PROPERTY DOTS_PAGE_FILES)
  list(REMOVE_ITEM modules index.html page.js)
  set(copies)
  foreach(module ${modules} program_page.js)
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy ${DOSVGA_PAGE_WEB_DIR}/${module} ${dir}/${module})
  endforeach()
  add_custom_target(${target}_page ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    ${copies}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_BINARY_DIR}/${target}_page.html ${dir}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> $<TARGET_FILE_DIR:${target}>/${target}.wasm ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/site/npm ${dir}/npm
    DEPENDS ${target} site
    COMMENT "The page of ${target} in ${dir}"
    VERBATIM)
endfunction()
