; The per-user installer: puts the same files as the zip into
; %LOCALAPPDATA%\Programs\Pellmora without administrator rights, so the
; settings files the program writes beside itself stay writable. Built by
; scripts/package-windows, which defines:
;   VERSION  the program's version (x.y or x.y.z)
;   FILES    an include file with the macros InstallFiles and UninstallFiles,
;            made from the staged folder, naming every file one by one
;   OUTFILE  where to write the installer
; The uninstaller removes only the files it installed; options.ini and
; IPconfig.ini stay, so a reinstall finds them.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "x64.nsh"
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pellmora"
!define KEPT_TEXT "The settings files the program writes beside itself, options.ini and IPconfig.ini, are kept when Pellmora is uninstalled; a reinstall into the same folder finds them."

Name "Pellmora ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Pellmora"
ShowInstDetails show
ShowUninstDetails show

; VIProductVersion wants four numbers.
!searchparse /noerrors "${VERSION}.0.0.0" "" V1 "." V2 "." V3 "."
VIProductVersion "${V1}.${V2}.${V3}.0"
VIAddVersionKey "ProductName" "Pellmora"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Pellmora ${VERSION} setup"
VIAddVersionKey "LegalCopyright" "Pellmora"

!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "This installs Pellmora ${VERSION} for you alone, without administrator rights, with Start-menu entries for the window and for a command prompt in the program's folder.$\r$\n$\r$\n${KEPT_TEXT}"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\pellmora.exe"
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "Pellmora's program files are removed from the folder below. ${KEPT_TEXT}"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Function .onInit
  ; The programs are 64-bit.
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "Pellmora needs 64-bit Windows." /SD IDOK
    Abort
  ${EndIf}
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Pellmora"
  !insertmacro InstallFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; Shortcuts start in the program's folder (the current output path).
  SetOutPath "$INSTDIR"
  CreateDirectory "$SMPROGRAMS\Pellmora"
  CreateShortCut "$SMPROGRAMS\Pellmora\Pellmora.lnk" "$INSTDIR\pellmora.exe"
  ; System32 as the 64-bit shell sees it, not this 32-bit installer.
  CreateShortCut "$SMPROGRAMS\Pellmora\Pellmora command prompt.lnk" \
    "$WINDIR\System32\cmd.exe" '/K cd /d "$INSTDIR"'

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Pellmora"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Pellmora"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pellmora.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  !insertmacro UninstallFiles
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: the settings files keep the folder.
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\Pellmora\Pellmora.lnk"
  Delete "$SMPROGRAMS\Pellmora\Pellmora command prompt.lnk"
  RMDir "$SMPROGRAMS\Pellmora"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
