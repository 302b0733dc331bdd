# The Java side: the game's JNI code compiles against the JDK's headers, the Java classes are
# built into jars, and the JNI tests start a VM of their own from libjvm.
if(NOT ZR_BUILD_DESKTOP)
  # The game's natives still compile. An Android toolchain has jni.h in its sysroot; for another
  # Linux processor the machine's JDK headers serve, as they depend on no processor.
  if(NOT ANDROID AND TARGET game_objects)
    find_program(ZR_JAVAC javac REQUIRED)
    get_filename_component(ZR_JAVAC_REAL ${ZR_JAVAC} REALPATH)
    get_filename_component(ZR_JDK_INCLUDE ${ZR_JAVAC_REAL}/../../include ABSOLUTE)
    target_include_directories(game_objects PUBLIC ${ZR_JDK_INCLUDE} ${ZR_JDK_INCLUDE}/linux)
  endif()
  return()
endif()
find_package(Java 17 REQUIRED COMPONENTS Development)
# The JDK that javac belongs to also has the JNI headers and libjvm.
if(NOT JAVA_HOME)
  get_filename_component(ZR_JAVAC_REAL ${Java_JAVAC_EXECUTABLE} REALPATH)
  get_filename_component(JAVA_HOME ${ZR_JAVAC_REAL}/../.. ABSOLUTE)
endif()
find_package(JNI REQUIRED COMPONENTS JVM)
include(UseJava)

if(TARGET game_objects)
  target_include_directories(game_objects PUBLIC ${JNI_INCLUDE_DIRS})
endif()

file(GLOB ZR_JAVA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/java/com/veltro/zr/*.java)
add_jar(zr_java SOURCES ${ZR_JAVA_SOURCES} OUTPUT_DIR ${CMAKE_BINARY_DIR}/java)
get_target_property(ZR_JAVA_JAR zr_java JAR_FILE)

if(TARGET jni_tests)
  # An older Java side that lacks a method, for the tests of a missing method.
  add_jar(zr_java_lacking_model
    SOURCES ${CMAKE_SOURCE_DIR}/tests/jni/lacking_model/com/veltro/zr/ZRActivity.java
    OUTPUT_DIR ${CMAKE_BINARY_DIR}/java)
  get_target_property(ZR_JAVA_LACKING_MODEL_JAR zr_java_lacking_model JAR_FILE)
  # Loads the game's shared library from Java, as the application does.
  add_jar(zr_java_test_support
    SOURCES ${CMAKE_SOURCE_DIR}/tests/jni/support/com/veltro/zr/testing/GameLibraryLoader.java
    OUTPUT_DIR ${CMAKE_BINARY_DIR}/java)
  get_target_property(ZR_JAVA_TEST_SUPPORT_JAR zr_java_test_support JAR_FILE)
  add_dependencies(jni_tests zr_java zr_java_lacking_model zr_java_test_support game)
  target_link_libraries(jni_tests PRIVATE ${JAVA_JVM_LIBRARY})
  target_compile_definitions(jni_tests PRIVATE
    ZR_JAVA_CLASSPATH="${ZR_JAVA_JAR}"
    ZR_JAVA_WITH_LOADER_CLASSPATH="${ZR_JAVA_JAR}:${ZR_JAVA_TEST_SUPPORT_JAR}"
    ZR_GAME_LIBRARY="$<TARGET_FILE:game>"
    ZR_JAVA_LACKING_MODEL_CLASSPATH="${ZR_JAVA_LACKING_MODEL_JAR}:${ZR_JAVA_JAR}")
endif()

if(TARGET zr_host_java)
  # The launcher's own Java class loads the game's library from the application's class path.
  add_jar(zr_host_launcher_java SOURCES ${CMAKE_SOURCE_DIR}/host/JavaLauncher.java
    OUTPUT_DIR ${CMAKE_BINARY_DIR}/java)
  get_target_property(ZR_HOST_LAUNCHER_JAR zr_host_launcher_java JAR_FILE)
  add_dependencies(zr_host_java zr_java zr_host_launcher_java game)
  target_include_directories(zr_host_java PRIVATE ${JNI_INCLUDE_DIRS})
  target_link_libraries(zr_host_java PRIVATE ${JAVA_JVM_LIBRARY})
  target_compile_definitions(zr_host_java PRIVATE ZR_HOST_JAVA_CLASSPATH="${ZR_JAVA_JAR}:${ZR_HOST_LAUNCHER_JAR}")
endif()

if(TARGET jni_tests AND TARGET zr_host)
  # The shell's Java mode is run as a person runs it.
  add_dependencies(jni_tests zr_host zr_host_java)
  target_compile_definitions(jni_tests PRIVATE ZR_HOST_PROGRAM="$<TARGET_FILE:zr_host>")
endif()
