# Warnings for our own targets (not for third-party code). The test run turns them into errors
# with GF_WERROR; a player's build keeps them as warnings so that a newer compiler's new warning
# never stops the game from building on a fresh machine.
option(GF_WERROR "Treat compiler warnings as errors" OFF)

function(gf_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wno-unused-parameter)
  if(GF_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
