set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Designated initialisers leave out fields on purpose.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC's optimiser raises these falsely inside std::variant, std::optional and std::string.
    add_compile_options(-Wno-maybe-uninitialized -Wno-restrict)
endif()
if(QUORBLE_WERROR)
    add_compile_options(-Werror)
endif()

if(QUORBLE_SANITIZERS)
    add_compile_options(-fsanitize=${QUORBLE_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${QUORBLE_SANITIZERS})
endif()
