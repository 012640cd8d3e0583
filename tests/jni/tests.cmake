# The host calls over real JNI, run in a JVM against the host class and a host that throws.
if(NOT TARGET jni_host)
  return()
endif()
get_target_property(host_java jni_host JAVA_SOURCE_DIR)
get_target_property(jvm_library jni_host JVM_LIBRARY)
set(java_classes ${CMAKE_BINARY_DIR}/java-classes)
set(java_sources
  ${host_java}/org/tinyoven/app/HostActivity.java
  ${CMAKE_CURRENT_LIST_DIR}/java/org/tinyoven/test/ThrowingHost.java)
add_custom_command(
  OUTPUT ${java_classes}/.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${java_classes}
  COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror -d ${java_classes} ${java_sources}
  COMMAND ${CMAKE_COMMAND} -E touch ${java_classes}/.stamp
  DEPENDS ${java_sources}
  COMMENT "Compiling the Java host classes")
add_custom_target(java_host_classes ALL DEPENDS ${java_classes}/.stamp)

add_executable(jni_host_tests ${CMAKE_CURRENT_LIST_DIR}/test_jni_host.cpp)
add_dependencies(jni_host_tests java_host_classes)
target_compile_definitions(jni_host_tests PRIVATE TINY_OVEN_JAVA_CLASS_DIR="${java_classes}")
target_link_libraries(jni_host_tests PRIVATE jni_host game engine ${jvm_library} GTest::gtest GTest::gtest_main)
gtest_discover_tests(jni_host_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
