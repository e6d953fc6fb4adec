# Read by CTest after the tests are found: the tests that need longer than
# the default limit (NUVEL_TEST_TIMEOUT), each with its own, in seconds. The
# limits leave room for the sanitizer build on a loaded two-core machine.
set(nuvel_long_tests
  # Real X key events: a display, a window manager and the program started
  # for each row of keys.
  XControlKeys.DeleteTypesNothing 600
  XControlKeys.KeyAfterCtrlPGoesInAsItsControlCharacter 600
  XFindField.DesktopHebrewLayout 600
  XFindField.EnglishDocument 600
  XFindField.HebrewDocument 600
  XKeystrokeRecorder.EachKeyIsRecordedOnce 600
  XLogicalTyping.DesktopHebrewLayout 600
  XLogicalTyping.EnglishDocument 600
  XLogicalTyping.EnglishDocumentCursorKeys 600
  XLogicalTyping.HebrewDocument 600
  XLogicalTyping.HebrewDocumentCursorKeys 600
  XPrimarySelection.SelectionReadsInReadingOrderAndMiddleClickPastes 600
  # Every road of work shared out among threads, at its threaded size, run
  # twice: with threads and on the calling thread alone.
  RefusedThreadsTest.EveryThreadedRoadGivesTheSameBytesOnTheCallingThread 300
  # The program started several times, or run out of memory.
  ProgramDamage.MemoryRunningOutWhileOpeningIsToldInOneClearMessage 300
  ProgramProcess.FilesOfOtherProgramsQuitUnaskedAndSaveBackByteForByte 300
  ProgramStart.OnlyTheSameUsersSameProgramInTheSameSessionAnswers 300
  ProgramSaveMarkers.OfferAfterALaterWholeSaveKeepsItByDefault 400
  ProgramSaveMarkers.TheProgramsOwnMarkersAreHonoured 400
  ProgramSaveMarkers.CutOffSaveInAFolderTheUserCannotWriteIsFoundByTheUsersOtherRuns 300
)
set(nuvel_found_tests)
foreach(program IN ITEMS platform core formats editor ui tools textsearch filemanager app)
  list(APPEND nuvel_found_tests ${nuvel_${program}_tests_TESTS} ${nuvel_${program}_qt_tests_TESTS})
endforeach()
list(LENGTH nuvel_long_tests n)
if(n GREATER 0)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET nuvel_long_tests ${i} name)
    list(GET nuvel_long_tests ${j} seconds)
    # A test renamed or removed keeps the default limit.
    list(FIND nuvel_found_tests ${name} found)
    if(found GREATER -1)
      set_tests_properties(${name} PROPERTIES TIMEOUT ${seconds})
    endif()
  endforeach()
endif()
