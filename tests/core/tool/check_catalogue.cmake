# Extracts the texts that the tool's sources mark (Tr, N_) into TEMPLATE and fails when CATALOGUE
# lacks the translation of any of them.
file(GLOB sources "${SOURCES}/*.cpp")
execute_process(
  COMMAND "${XGETTEXT}" --language=C++ --from-code=UTF-8 --keyword=Tr --keyword=N_
          --omit-header -o "${TEMPLATE}" ${sources}
  RESULT_VARIABLE extracted)
if(NOT extracted EQUAL 0)
  message(FATAL_ERROR "xgettext could not read the tool's sources")
endif()
execute_process(COMMAND "${MSGCMP}" "${CATALOGUE}" "${TEMPLATE}" RESULT_VARIABLE compared
                ERROR_VARIABLE problems)
if(NOT compared EQUAL 0)
  message(FATAL_ERROR "texts without a translation in ${CATALOGUE}:\n${problems}")
endif()
