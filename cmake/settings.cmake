set(QUORBLE_SETTINGS ${PROJECT_SOURCE_DIR}/build-settings.json CACHE FILEPATH
    "The links, service ids and keys to build in")

# Gives the target "embedded-settings.h", which holds the text of the settings file.
function(quorble_embed_settings target)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUORBLE_SETTINGS})
    file(READ ${QUORBLE_SETTINGS} settings)
    string(JSON type ERROR_VARIABLE error TYPE "${settings}" shared)
    if(error)
        message(FATAL_ERROR "${QUORBLE_SETTINGS}: ${error}")
    endif()
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/embedded-settings.h @ONLY CONTENT [[
#pragma once

namespace quorble {
constexpr char EMBEDDED_SETTINGS[] = R"settings(@settings@)settings";
}
]])
    target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR}/generated)
endfunction()
