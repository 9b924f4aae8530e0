# page_program(TARGET [CONSOLE]): what a program of the page links besides
# its code. The page calls main itself (see pc.js), then exit with its
# status, through the factory named TARGET (a JavaScript name). A rename
# into the folder waits until the browser's storage has taken the file
# (platform/web/folder_rename.js), an open of a folder's file until its
# bytes are read from there (folder_open.js); a program on the emulated PC sleeps in
# the page (page_sleep, platform/web/page_calls.js) and reads the strings
# its calls return (platform/web/page_calls.h); a CONSOLE program reads its
# answers from the page's console, a read of standard input waiting for the
# next key or line there.
function(page_program target)
  cmake_path(ABSOLUTE_PATH CMAKE_CURRENT_FUNCTION_LIST_DIR NORMALIZE OUTPUT_VARIABLE web_dir)
  cmake_path(APPEND web_dir .. platform web folder_rename.js OUTPUT_VARIABLE folder_rename)
  cmake_path(NORMAL_PATH folder_rename)
  cmake_path(REPLACE_FILENAME folder_rename folder_open.js OUTPUT_VARIABLE folder_open)
  cmake_parse_arguments(arg "CONSOLE" "" "" ${ARGN})
  set(runtime FS,ccall)
  set(waits "env.__syscall_rename,env.__syscall_renameat,env.__syscall_open,env.__syscall_openat")
  if(arg_CONSOLE)
    string(APPEND waits ",wasi_snapshot_preview1.fd_read")
  else()
    string(APPEND runtime ",ENV,UTF8ToString")
    string(APPEND waits ",env.page_sleep")
  endif()
  target_link_options(${target} PRIVATE -sEXPORT_NAME=${target} -sEXPORTED_RUNTIME_METHODS=${runtime}
    -sEXPORTED_FUNCTIONS=_main,_exit,_malloc,_free "-sASYNCIFY_IMPORTS=${waits}" "SHELL:--js-library ${folder_rename}"
    "SHELL:--js-library ${folder_open}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${folder_rename} ${folder_open})
endfunction()
