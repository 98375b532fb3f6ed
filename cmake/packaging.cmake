# The packages that cpack makes of this build, with the version of the project:
#   cpack -G DEB   two Debian packages: umova (the programs, their manual pages, the
#                  documentation) and libumova-real6-dev (the library, its headers, the CMake
#                  and pkg-config files); each one's dependencies found from its binaries
#   cpack -G TGZ   one archive of everything, to be unpacked anywhere
set(CPACK_PACKAGE_NAME umova)
set(CPACK_PACKAGE_VENDOR "the umova authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculation program in six-byte reals, and its library")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)
set(UMOVA_PACKAGE_MAINTAINER "the umova authors <umova@localhost>" CACHE STRING
    "The Maintainer field of the Debian packages")

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${UMOVA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME umova)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION math)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libumova-real6-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# The packaging of upstream's version: 1.0.0-1.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
if(BUILD_SHARED_LIBS)
  # The shared library is a package of its own, named by its SONAME, which tells the other
  # packages' dependencies on it (shlibs) and has the dynamic linker's cache made anew.
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libumova-real6-${PROJECT_VERSION_MAJOR})
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
  file(WRITE ${PROJECT_BINARY_DIR}/debian-library/triggers "activate-noawait ldconfig\n")
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian-library/triggers)
  # The converter's need of it is the runtime's dependency on the library's package.
  get_target_property(library_folder umova_lib_real6 BINARY_DIR)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${library_folder})
  set(CPACK_COMPONENT_RUNTIME_DEPENDS library)
  set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS library)
endif()
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_package.cmake)
set(CPACK_UMOVA_RELEASE_DATE ${UMOVA_RELEASE_DATE})
set(CPACK_UMOVA_STRIP ${CMAKE_STRIP})

include(CPack)
if(BUILD_SHARED_LIBS)
  cpack_add_component(library DISPLAY_NAME "the six-byte real as a shared library"
    DESCRIPTION "umova's six-byte real as a C++ shared library
The arithmetic, functions and decimal text of umova's six-byte real, bit for
bit as the program computes them, with exact conversions to and from double.")
endif()
cpack_add_component(runtime DISPLAY_NAME "umova and real6"
  DESCRIPTION "calculation program in six-byte reals, and a converter for them
umova asks for two numbers x and y and evaluates one of two formulas in a
six-byte floating-point type of its own, to the last bit, in a terminal or
through pipes. real6 converts six-byte reals to and from decimal text.")
cpack_add_component(development DISPLAY_NAME "the six-byte real as a C++ library"
  DESCRIPTION "umova's six-byte real as a C++ library
The arithmetic, functions and decimal text of umova's six-byte real, bit for
bit as the program computes them, with exact conversions to and from double:
the library, its C++17 header, a CMake package and a pkg-config file.")
