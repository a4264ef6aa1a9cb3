# kalvo_library(NAME DIR [WIDGETS] [EXCLUDE regex...] DEPS ...)
# Every .cpp and .h below DIR forms the library. EXCLUDE patterns are matched against the path
# below DIR with a leading "/" ("/ui/" leaves out the ui folder), never against the absolute
# path: a checkout under a folder that happens to be called ui must build the same. Logic
# libraries link QtCore only; a library that shows widgets says WIDGETS, so a logic target that
# reaches for a widget fails to link.
# Seconds a test case may run before ctest stops it; a sanitizer build runs several times slower.
set(KALVO_TEST_TIMEOUT 300 CACHE STRING "Seconds a test case may run")

function(kalvo_library name dir)
  cmake_parse_arguments(K "WIDGETS" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE rels CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*.cpp ${dir}/*.h)
  set(srcs)
  set(cpps)
  foreach(rel ${rels})
    set(keep TRUE)
    foreach(ex ${K_EXCLUDE})
      if("/${rel}" MATCHES "${ex}")
        set(keep FALSE)
      endif()
    endforeach()
    if(keep)
      list(APPEND srcs ${dir}/${rel})
      if(rel MATCHES "\\.cpp$")
        list(APPEND cpps ${rel})
      endif()
    endif()
  endforeach()
  if(NOT cpps)
    # An empty library would link and leave every caller with undefined references.
    message(FATAL_ERROR "${name}: no source files below ${dir}")
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_link_libraries(${name} PUBLIC Qt6::Core ${K_DEPS})
  if(K_WIDGETS)
    target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::Gui)
  endif()
endfunction()

# kalvo_test(NAME DIR [UI] [SLOW filter] DEPS ...): one GoogleTest program from every .cpp in DIR.
# The cases that SLOW names (a GoogleTest filter) get the label "slow", so a quick loop can leave
# them out with `ctest -LE slow`; a plain ctest still runs them. LOCK names a resource the
# program's cases share (a file they all write), so ctest never runs two of them at once.
function(kalvo_test name dir)
  cmake_parse_arguments(K "UI;GUI" "SLOW;LOCK" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  if(K_UI AND kalvo_app_ui IN_LIST K_DEPS)
    target_link_libraries(${name} PRIVATE kalvo_testmain_commands)
  elseif(K_UI)
    target_link_libraries(${name} PRIVATE kalvo_testmain_ui)
  elseif(K_GUI)
    target_link_libraries(${name} PRIVATE kalvo_testmain_gui)
  else()
    target_link_libraries(${name} PRIVATE kalvo_testmain)
  endif()
  target_link_libraries(${name} PRIVATE ${K_DEPS} kalvo_testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    KALVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KALVO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(env "TZ=Europe/Vienna;QT_QPA_PLATFORM=offscreen;LC_ALL=de_AT.UTF-8")
  set(lock)
  if(K_LOCK)
    set(lock RESOURCE_LOCK ${K_LOCK})
  endif()
  if(K_SLOW)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${K_SLOW}"
      PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${KALVO_TEST_TIMEOUT} ${lock})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${K_SLOW}"
      PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${KALVO_TEST_TIMEOUT} ${lock}
      LABELS slow)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${KALVO_TEST_TIMEOUT} ${lock})
  endif()
endfunction()
