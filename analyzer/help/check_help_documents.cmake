# Checks that each help document of DOCUMENTS exists as a PDF in FOLDER.
foreach(document IN LISTS DOCUMENTS)
  set(pdf ${FOLDER}/${document}.pdf)
  if(NOT EXISTS ${pdf})
    message(FATAL_ERROR "${pdf} is missing: the help documents were not built")
  endif()
  file(READ ${pdf} start LIMIT 5 HEX)
  if(NOT start STREQUAL "255044462d") # "%PDF-"
    message(FATAL_ERROR "${pdf} is not a PDF file")
  endif()
endforeach()
