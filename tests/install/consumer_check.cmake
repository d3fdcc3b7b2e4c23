# Installs the built library into a temporary prefix, moves the prefix elsewhere,
# then builds and runs two small C programs against it: one through the CMake
# package (find_package(vlkm), vlkm::vlkm) and one through pkg-config with a run
# path to the package's libdir. Neither may need LD_LIBRARY_PATH.
#
# Variables: BUILD_DIR, WORK_DIR, SOURCE_DIR, GENERATOR, C_COMPILER, C_FLAGS,
#            LINK_FLAGS, PKG_CONFIG, EXPECTED.
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect_output program label)
  execute_process(COMMAND ${program} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "${EXPECTED}")
    message(FATAL_ERROR "${label}: exit ${rc}, printed '${out}', expected '${EXPECTED}'\n${err}")
  endif()
  message(STATUS "${label}: ${out}")
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(first ${WORK_DIR}/installed)
set(prefix ${WORK_DIR}/moved/prefix)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${first})
file(MAKE_DIRECTORY ${WORK_DIR}/moved)
file(RENAME ${first} ${prefix})

# The environment of the programs: no search path of the loader.
unset(ENV{LD_LIBRARY_PATH})

# 1. CMake package.
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/cmake-consumer -G ${GENERATOR}
  -DCMAKE_C_COMPILER=${C_COMPILER} "-DCMAKE_C_FLAGS=${C_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}"
  -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/cmake-consumer)
expect_output(${WORK_DIR}/cmake-consumer/consumer "find_package consumer")

# 2. pkg-config, with a run path to the package's libdir.
file(GLOB pcdir LIST_DIRECTORIES true ${prefix}/*/pkgconfig ${prefix}/*/*/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "${pcdir}")
run(${PKG_CONFIG} --cflags vlkm)
string(STRIP "${out}" cflags)
run(${PKG_CONFIG} --libs vlkm)
string(STRIP "${out}" libs)
run(${PKG_CONFIG} --variable=libdir vlkm)
string(STRIP "${out}" libdir)
separate_arguments(cflags UNIX_COMMAND "${cflags} ${C_FLAGS}")
separate_arguments(libs UNIX_COMMAND "${libs} ${LINK_FLAGS}")
run(${C_COMPILER} ${cflags} ${SOURCE_DIR}/main.c -o ${WORK_DIR}/pc-consumer ${libs} -Wl,-rpath,${libdir})
expect_output(${WORK_DIR}/pc-consumer "pkg-config consumer")
