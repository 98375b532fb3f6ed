# The files by which other programs find the installed library: a CMake package
# (find_package(umova) gives the target umova::real6) and a pkg-config file (umova-real6).
# Every path in them is relative to the installed files themselves, so the installed tree may
# be moved anywhere.
include(CMakePackageConfigHelpers)

set(UMOVA_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/umova)

# The targets file is named by the library's kind, so that a static and a shared build may be
# installed into one prefix; umovaConfig.cmake picks one.
install(EXPORT umovaTargets NAMESPACE umova:: DESTINATION ${UMOVA_PACKAGE_DIR}
        FILE umovaTargets-${UMOVA_LIBRARY_KIND}.cmake COMPONENT development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/umovaConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/umovaConfig.cmake
                              INSTALL_DESTINATION ${UMOVA_PACKAGE_DIR})
# Until the major version changes, the library keeps what it has promised.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/umovaConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/umovaConfig.cmake
              ${PROJECT_BINARY_DIR}/umovaConfigVersion.cmake
        DESTINATION ${UMOVA_PACKAGE_DIR} COMPONENT development)

# pkg-config finds the prefix from where the file lies (${pcfiledir}).
set(UMOVA_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(UMOVA_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH up "/root/${UMOVA_PKGCONFIG_DIR}" "/root")
  string(REGEX REPLACE "/$" "" up "${up}")
  set(UMOVA_PC_PREFIX "\${pcfiledir}/${up}")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/umova-real6.pc.in ${PROJECT_BINARY_DIR}/umova-real6.pc
               @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/umova-real6.pc DESTINATION ${UMOVA_PKGCONFIG_DIR}
        COMPONENT development)
