# Installs the build into a scratch prefix, builds tests/install/consumer against it with
# find_package(zel), runs it, and checks that pkg-config resolves every library.
# Arguments: BUILD_DIR, SOURCE_DIR, WORK_DIR, CXX, FLAGS (the sanitizer flags of the build).
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}\n${err}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")
run(${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${WORK_DIR}/build"
    "-DCMAKE_PREFIX_PATH=${prefix}" "-DCMAKE_CXX_COMPILER=${CXX}"
    "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run(${CMAKE_COMMAND} --build "${WORK_DIR}/build")
run("${WORK_DIR}/build/consumer")
message(STATUS "${last_output}")

file(GLOB_RECURSE pc_files "${prefix}/*/zelbase.pc")
list(LENGTH pc_files n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "zelbase.pc is not installed exactly once: ${pc_files}")
endif()
get_filename_component(pc_dir "${pc_files}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
foreach(lib zelbase zelmath zelgui zelgeo zelchem)
  run(pkg-config --cflags --libs ${lib})
  if(NOT last_output MATCHES "-l${lib}")
    message(FATAL_ERROR "pkg-config ${lib} gives: ${last_output}")
  endif()
  # A consumer needs only the runtime packages of cairo and friends (no public header includes
  # them) and chooses its own language level (C++20 or later).
  if(last_output MATCHES "cairo|freetype|fontconfig|-std=")
    message(FATAL_ERROR "pkg-config ${lib} demands more than zel: ${last_output}")
  endif()
  run(pkg-config --print-requires-private ${lib})
  if(NOT last_output STREQUAL "")
    message(FATAL_ERROR "pkg-config ${lib} requires private packages: ${last_output}")
  endif()
endforeach()

# The same program built by hand with what pkg-config gives (and the language level the consumer
# picks), then run.
run(pkg-config --cflags --libs zelbase)
string(STRIP "${last_output}" pc_flags)
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
separate_arguments(extra_flags UNIX_COMMAND "${FLAGS}")
run(pkg-config --variable=libdir zelbase)
string(STRIP "${last_output}" pc_libdir)
run(${CXX} -std=c++20 ${extra_flags} "${SOURCE_DIR}/main.cpp" ${pc_flags} "-Wl,-rpath,${pc_libdir}"
    -o "${WORK_DIR}/consumer_pc")
run("${WORK_DIR}/consumer_pc")
