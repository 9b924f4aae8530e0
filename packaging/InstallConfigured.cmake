# install_configured(SOURCE DESTINATION [GZIP] [COMPONENT NAME]): installs SOURCE (less a
# ".in" ending) with its @VARIABLES@ filled in at install time, when the prefix is known (make
# install's, or the package's /usr), compressed with gzip if asked (manual
# pages), into the install component NAME (the default one otherwise). The
# variables: PROJECT_VERSION, EXAMPLES_DIR, BIN_DIR, MAINTAINER.
function(install_configured source destination)
  cmake_parse_arguments(arg "GZIP" "COMPONENT" "" ${ARGN})
  if(NOT arg_COMPONENT)
    set(arg_COMPONENT ${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME})
  endif()
  get_filename_component(name ${source} NAME)
  string(REGEX REPLACE "\\.in$" "" name ${name})
  get_filename_component(source ${source} ABSOLUTE)
  set(compress "")
  if(arg_GZIP)
    set(compress "execute_process(COMMAND gzip -9nf \"\${staged}\" COMMAND_ERROR_IS_FATAL ANY)
    set(staged \"\${staged}.gz\")")
  endif()
  install(CODE "
    # Made in a folder of its own outside the build directory, so that an
    # install as root leaves nothing of root's there and two installs at
    # once never meet.
    execute_process(COMMAND mktemp -d OUTPUT_VARIABLE stage OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(staged \"\${stage}/${name}\")
    set(PROJECT_VERSION \"${PROJECT_VERSION}\")
    set(EXAMPLES_DIR \"\${CMAKE_INSTALL_PREFIX}/${DOTCHAIN_EXAMPLES_DIR}\")
    set(BIN_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    set(MAINTAINER \"${DOTCHAIN_MAINTAINER}\")
    configure_file(\"${source}\" \"\${staged}\" @ONLY)
    ${compress}
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${destination}\" TYPE FILE FILES \"\${staged}\")
    file(REMOVE_RECURSE \"\${stage}\")
  " COMPONENT ${arg_COMPONENT})
endfunction()
