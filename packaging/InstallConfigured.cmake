# install_configured(SOURCE DESTINATION [GZIP]): installs SOURCE (less a
# ".in" ending) with its @VARIABLES@ filled in at install time, when the prefix is known (make
# install's, or the package's /usr), compressed with gzip if asked (manual
# pages). The variables: PROJECT_VERSION, EXAMPLES_DIR, BIN_DIR.
function(install_configured source destination)
  cmake_parse_arguments(arg "GZIP" "" "" ${ARGN})
  get_filename_component(name ${source} NAME)
  string(REGEX REPLACE "\\.in$" "" name ${name})
  get_filename_component(source ${source} ABSOLUTE)
  set(compress "")
  if(arg_GZIP)
    set(compress "execute_process(COMMAND gzip -9nf \"\${staged}\" COMMAND_ERROR_IS_FATAL ANY)
    set(staged \"\${staged}.gz\")")
  endif()
  set(stage_root ${CMAKE_CURRENT_BINARY_DIR}/install-stage)
  install(CODE "
    # One staging place per destination, so that two installs at once never meet.
    string(MD5 stage_key \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(staged \"${stage_root}/\${stage_key}/${name}\")
    set(PROJECT_VERSION \"${PROJECT_VERSION}\")
    set(EXAMPLES_DIR \"\${CMAKE_INSTALL_PREFIX}/${DOTCHAIN_EXAMPLES_DIR}\")
    set(BIN_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    configure_file(\"${source}\" \"\${staged}\" @ONLY)
    ${compress}
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${destination}\" TYPE FILE FILES \"\${staged}\")
  ")
endfunction()
