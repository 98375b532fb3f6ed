# The version the build states: project()'s version, dated by its line in CHANGELOG.md
# ("## 1.0.0 - 2026-12-25"). It goes into the library's header <umova/version.h>, the
# programs' --version and the manual pages, which are made here, at configure time.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md release_line
     REGEX "^## ${PROJECT_VERSION} - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
if(release_line)
  string(REGEX REPLACE "^.* - " "" UMOVA_RELEASE_DATE "${release_line}")
else()
  # A version not yet released: dated by the build (SOURCE_DATE_EPOCH where it is set).
  string(TIMESTAMP UMOVA_RELEASE_DATE "%Y-%m-%d" UTC)
  message(WARNING "CHANGELOG.md has no line \"## ${PROJECT_VERSION} - YYYY-MM-DD\"; "
                  "the manual pages are dated ${UMOVA_RELEASE_DATE}")
endif()

configure_file(${PROJECT_SOURCE_DIR}/include/umova/version.h.in
               ${PROJECT_BINARY_DIR}/include/umova/version.h @ONLY)
foreach(page umova.1 real6.1)
  configure_file(${PROJECT_SOURCE_DIR}/doc/${page} ${PROJECT_BINARY_DIR}/doc/${page} @ONLY)
endforeach()
