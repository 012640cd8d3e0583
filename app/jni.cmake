# The host calls over real JNI, the Java host class they talk to, and their test in a JVM.
find_package(Java COMPONENTS Development)
# FindJNI looks in JAVA_HOME; without one, take the JDK that javac belongs to.
if(Java_JAVAC_EXECUTABLE AND NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  file(REAL_PATH ${Java_JAVAC_EXECUTABLE} javac_path)
  cmake_path(GET javac_path PARENT_PATH javac_bin)
  cmake_path(GET javac_bin PARENT_PATH JAVA_HOME)
endif()
find_package(JNI COMPONENTS JVM)
if(NOT JNI_FOUND OR NOT Java_JAVAC_EXECUTABLE)
  message(STATUS "JNI or javac not found: the JNI host and its test are not built")
  return()
endif()

add_library(jni_host STATIC ${CMAKE_SOURCE_DIR}/platform/jni/jni_host.cpp)
target_include_directories(jni_host PUBLIC ${CMAKE_SOURCE_DIR} ${JNI_INCLUDE_DIRS})
target_link_libraries(jni_host PUBLIC engine)

# Our Java classes, compiled on every change into one class directory.
set(TINY_OVEN_JAVA_CLASSES ${CMAKE_BINARY_DIR}/java-classes)
file(GLOB_RECURSE TINY_OVEN_JAVA_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/platform/jni/java/*.java ${CMAKE_SOURCE_DIR}/tests/app/jni/java/*.java)
add_custom_command(
  OUTPUT ${TINY_OVEN_JAVA_CLASSES}/.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TINY_OVEN_JAVA_CLASSES}
  COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror -d ${TINY_OVEN_JAVA_CLASSES} ${TINY_OVEN_JAVA_SOURCES}
  COMMAND ${CMAKE_COMMAND} -E touch ${TINY_OVEN_JAVA_CLASSES}/.stamp
  DEPENDS ${TINY_OVEN_JAVA_SOURCES}
  COMMENT "Compiling the Java host classes")
add_custom_target(java_host_classes ALL DEPENDS ${TINY_OVEN_JAVA_CLASSES}/.stamp)

include(GoogleTest)
file(GLOB TINY_OVEN_JNI_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/app/jni/*.cpp)
add_executable(jni_host_tests ${TINY_OVEN_JNI_TESTS})
add_dependencies(jni_host_tests java_host_classes)
target_compile_definitions(jni_host_tests PRIVATE TINY_OVEN_JAVA_CLASS_DIR="${TINY_OVEN_JAVA_CLASSES}")
target_link_libraries(jni_host_tests PRIVATE jni_host game engine ${JAVA_JVM_LIBRARY} GTest::gtest GTest::gtest_main)
gtest_discover_tests(jni_host_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
