# Lays the sample content from STAGE into TARGET: the pictures are refreshed, but a database
# already there keeps the slides made in it.
file(COPY "${STAGE}/backgrounds" "${STAGE}/DefaultBoard.jpg" DESTINATION "${TARGET}")
if(NOT EXISTS "${TARGET}/BrevixDB.mdb")
    file(COPY "${STAGE}/BrevixDB.mdb" DESTINATION "${TARGET}")
endif()
