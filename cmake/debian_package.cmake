# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) on the staged files of each package, before the
# packages are made: what Debian asks of a package beyond the installed files. Each package
# gets /usr/share/doc/<package>/copyright (the licence, in Debian's machine-readable form,
# which holds the whole text of LICENSE) and changelog.Debian.gz, the runtime package the
# project's CHANGELOG.md as changelog.gz; manual pages are compressed; binaries and the
# static library lose their notes and debugging sections, as Debian strips them.
# Other generators get the files as installed.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

function(gzip_exactly file)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip -9n ${file} failed")
  endif()
endfunction()

execute_process(COMMAND date -u -R -d "${CPACK_UMOVA_RELEASE_DATE} 00:00:00"
                OUTPUT_VARIABLE changelog_date OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "date cannot read ${CPACK_UMOVA_RELEASE_DATE}")
endif()
file(READ "${CPACK_RESOURCE_FILE_LICENSE}" licence)
string(REGEX REPLACE "\n+$" "" licence "${licence}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" holder "${licence}")
set(holder "${CMAKE_MATCH_1}")
# The licence text as a field's continuation lines: each line indented, an empty one as ".".
string(REGEX REPLACE "\n\n" "\n.\n" licence_field "${licence}")
string(REGEX REPLACE "\n" "\n " licence_field " ${licence_field}")

foreach(component ${CPACK_COMPONENTS_ALL})
  string(TOUPPER "${component}" upper)
  set(package "${CPACK_DEBIAN_${upper}_PACKAGE_NAME}")
  set(root "${CPACK_TEMPORARY_DIRECTORY}/${component}${CPACK_PACKAGING_INSTALL_PREFIX}")
  set(doc "${root}/share/doc/${package}")
  file(MAKE_DIRECTORY "${doc}")

  file(WRITE "${doc}/copyright"
       "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
       "Upstream-Name: ${CPACK_PACKAGE_NAME}\n\n"
       "Files: *\nCopyright: ${holder}\nLicense: Expat\n${licence_field}\n")
  file(REMOVE "${doc}/LICENSE")
  if(EXISTS "${doc}/CHANGELOG.md")
    file(RENAME "${doc}/CHANGELOG.md" "${doc}/changelog")
    gzip_exactly("${doc}/changelog")
  endif()
  file(WRITE "${doc}/changelog.Debian"
       "${package} (${CPACK_DEBIAN_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}) unstable; "
       "urgency=medium\n\n"
       "  * Release ${CPACK_PACKAGE_VERSION}, as the project builds it.\n\n"
       " -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${changelog_date}\n")
  gzip_exactly("${doc}/changelog.Debian")

  file(GLOB pages "${root}/share/man/man*/*")
  foreach(page ${pages})
    gzip_exactly("${page}")
  endforeach()

  file(GLOB programs "${root}/bin/*")
  file(GLOB_RECURSE archives "${root}/lib/*.a")
  file(GLOB_RECURSE shared "${root}/lib/*.so.*")
  list(FILTER shared EXCLUDE REGEX "/[^/]*\\.so\\.[0-9]+$")  # the SONAME's link
  foreach(binary ${programs} ${shared})
    execute_process(COMMAND "${CPACK_UMOVA_STRIP}" --remove-section=.comment
                            --remove-section=.note "${binary}")
  endforeach()
  foreach(archive ${archives})
    execute_process(COMMAND "${CPACK_UMOVA_STRIP}" --strip-debug --remove-section=.comment
                            --remove-section=.note --enable-deterministic-archives "${archive}")
  endforeach()
endforeach()
