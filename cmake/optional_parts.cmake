# umova_optional_part(OPTION PACKAGE TARGET WHAT HINT): whether to build a part of the project
# that needs a package the program itself does not. OPTION ON asks for the part and stops with
# HINT where the package is missing; OFF (the default) leaves the part out; empty builds it
# where the package is found. Sets OPTION_ENABLED and says what it chose.
function(umova_optional_part option package target what hint)
  set(${option} OFF CACHE STRING "Build the ${what}: ON, OFF, or empty for where ${package} is found")
  set_property(CACHE ${option} PROPERTY STRINGS "" ON OFF)
  set(choice "${${option}}")
  set(enabled OFF)
  if(NOT choice STREQUAL "" AND NOT choice)
    message(STATUS "The ${what} are off (${option}=${choice}; -D${option}=ON asks for them)")
  else()
    # Imported targets are seen by the whole directory tree, so the search can be done here.
    find_package(${package} QUIET)
    if(TARGET ${target})
      set(enabled ON)
      message(STATUS "The ${what} are on")
    elseif(choice STREQUAL "")
      message(STATUS "The ${what} are off: ${hint} was not found (-D${option}=ON asks for them)")
    else()
      message(FATAL_ERROR "${option}=ON, but ${hint} was not found. Install it, or point "
                          "CMAKE_PREFIX_PATH at it.")
    endif()
  endif()
  set(${option}_ENABLED ${enabled} PARENT_SCOPE)
endfunction()
