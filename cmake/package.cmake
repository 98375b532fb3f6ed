# The CMake package that `cmake --install` puts beside the library: find_package(umova) then
# gives the target umova::real6. Every path in it is relative to the installed files
# themselves, so the installed tree may be moved anywhere.
include(CMakePackageConfigHelpers)

set(UMOVA_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/umova)

install(EXPORT umovaTargets NAMESPACE umova:: DESTINATION ${UMOVA_PACKAGE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/umovaConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/umovaConfig.cmake
                              INSTALL_DESTINATION ${UMOVA_PACKAGE_DIR})
# Until the major version changes, the library keeps what it has promised.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/umovaConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/umovaConfig.cmake ${CMAKE_BINARY_DIR}/umovaConfigVersion.cmake
        DESTINATION ${UMOVA_PACKAGE_DIR})
