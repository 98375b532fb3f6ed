# What `cmake --install` puts under the prefix, in two components: runtime, the two programs
# with their manual pages and the documentation; development, the library with its headers,
# its CMake package and its pkg-config file. A shared library's file and its SONAME's link
# are a third, library (the converter and the link name need it).
set(UMOVA_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/umova)

# A converter on a shared library finds it relative to itself, so that the installed tree may
# be moved, unless the library lies where the system looks anyway.
if(BUILD_SHARED_LIBS AND NOT CMAKE_INSTALL_FULL_LIBDIR IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
  file(RELATIVE_PATH up "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${CMAKE_INSTALL_LIBDIR}")
  set_target_properties(real6 PROPERTIES INSTALL_RPATH "$ORIGIN/${up}")
endif()
install(TARGETS umova real6 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(FILES ${PROJECT_BINARY_DIR}/doc/umova.1 ${PROJECT_BINARY_DIR}/doc/real6.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${UMOVA_DOCDIR} COMPONENT runtime)

if(BUILD_SHARED_LIBS)
  set(UMOVA_LIBRARY_KIND shared)
else()
  set(UMOVA_LIBRARY_KIND static)
endif()
install(TARGETS umova_lib_real6 EXPORT umovaTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library
                NAMELINK_COMPONENT development)
install(FILES ${PROJECT_SOURCE_DIR}/include/umova/real6.h
              ${PROJECT_BINARY_DIR}/include/umova/version.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/umova COMPONENT development)

include(${CMAKE_CURRENT_LIST_DIR}/package_files.cmake)
