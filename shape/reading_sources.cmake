# What reads a model and makes its dots, in this folder: dotshape's library
# (CMakeLists.txt) and the page's model reader (web/CMakeLists.txt) both
# compile these, so that both make the same dots.
set(DOTSHAPE_READING_SOURCES
  options.cpp model_folder_io.cpp ply_header.cpp mapped_file.cpp binary_ply.cpp binary_stl.cpp straight_import.cpp
  model_import.cpp surface_sampling.cpp farthest_points.cpp enclosing_sphere.cpp fitting.cpp make_dots.cpp
  model_points.cpp library_reason.cpp import_summary.cpp dot_file.cpp gltf_instances.cpp)
list(TRANSFORM DOTSHAPE_READING_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
