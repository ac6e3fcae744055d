# Run by `cmake --install` (and cpack): installs the menu entry with Exec naming the program by the
# path it is being installed to, which is known only now (`--prefix` may differ from the one the
# build was configured for). A menu entry that ran plain `orbelune` would work only when that
# prefix's bin folder is on the desktop's PATH, which ~/.local/bin or /opt/... often is not.
# Set beforehand: ORBELUNE_DESKTOP_SOURCE, ORBELUNE_DESKTOP_WORK, ORBELUNE_BINDIR,
# ORBELUNE_APPLICATIONS_DIR (the last two as GNUInstallDirs gives them).

if(IS_ABSOLUTE "${ORBELUNE_BINDIR}")
    set(program "${ORBELUNE_BINDIR}/orbelune")
else()
    set(program "${CMAKE_INSTALL_PREFIX}/${ORBELUNE_BINDIR}/orbelune")
endif()

# The desktop entry's own quoting: a path holding a reserved character is put in double quotes,
# with ", `, $ and \ escaped by a backslash; '%' is doubled; then, as for any string value, each
# backslash is written twice.
set(exec "${program}")
string(REPLACE "%" "%%" exec "${exec}")
string(REGEX MATCH "[ \t\n\"'\\><~|&;$*?#()`]" reserved "${exec}")
if(reserved)
    string(REPLACE "\\" "\\\\" exec "${exec}")
    string(REPLACE "\"" "\\\"" exec "${exec}")
    string(REPLACE "`" "\\`" exec "${exec}")
    string(REPLACE "$" "\\$" exec "${exec}")
    set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")

file(READ "${ORBELUNE_DESKTOP_SOURCE}" entry)
# (A regular expression's replacement would take the backslashes for its own escapes.)
string(REGEX REPLACE "\nExec=[^\n]*" "\nExec=@ORBELUNE_EXEC@" entry "${entry}")
string(REPLACE "@ORBELUNE_EXEC@" "${exec}" entry "${entry}")
file(MAKE_DIRECTORY "${ORBELUNE_DESKTOP_WORK}")
get_filename_component(name "${ORBELUNE_DESKTOP_SOURCE}" NAME)
file(WRITE "${ORBELUNE_DESKTOP_WORK}/${name}" "${entry}")
if(IS_ABSOLUTE "${ORBELUNE_APPLICATIONS_DIR}")
    set(destination "${ORBELUNE_APPLICATIONS_DIR}")
else()
    set(destination "${CMAKE_INSTALL_PREFIX}/${ORBELUNE_APPLICATIONS_DIR}")
endif()
file(INSTALL "${ORBELUNE_DESKTOP_WORK}/${name}" DESTINATION "${destination}")
