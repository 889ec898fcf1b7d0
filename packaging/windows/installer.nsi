; The Windows installer: tavrin-kelbrin-<version>-setup.exe, made by scripts/package-windows.sh
; from the same folder the zip holds. makensis -DVERSION=... -DSTAGE=<folder> -DOUTFILE=<exe>
; -DICON=<ico> -DFILES=<nsh> -DREMOVALS=<nsh>: FILES installs every file of the folder, REMOVALS deletes
; exactly those files again, so that the uninstaller never removes a file it did not install.
;
; Installs for the current user without administrator rights (under %LOCALAPPDATA%\Programs);
; run as administrator, for all users (under Program Files). Start-menu entries for both
; windows, an entry in "Apps & features", and, as a choice on the components page, .ogf files
; opened with Tavrin.
; Silent use (/S) takes two more switches: /CurrentUser installs per user also when run as
; administrator, /AssociateOgf chooses the .ogf association.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh
!include FileFunc.nsh
!include Sections.nsh

!define PRODUCT "Tavrin and Kelbrin"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TavrinKelbrin"
!define OGF_CLASS "TavrinKelbrin.ogf"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey "CompanyName" "the Tavrin and Kelbrin authors"
VIAddVersionKey "LegalCopyright" "Copyright (c) the Tavrin and Kelbrin authors. MIT licence."

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_NOAUTOCLOSE

!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Var Scope  ; "all" or "current"

Section "Tavrin and Kelbrin (required)" SectionPrograms
  SectionIn RO
  SetOutPath "$INSTDIR"
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteINIStr "$INSTDIR\uninstall.ini" "install" "scope" $Scope

  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\Tavrin.lnk" "$INSTDIR\tavrin.exe"
  CreateShortcut "$SMPROGRAMS\Kelbrin.lnk" "$INSTDIR\kelbrin.exe"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "the Tavrin and Kelbrin authors"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tavrin.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section /o "Open .ogf files with Tavrin" SectionOgf
  ; The program .ogf files opened with before, put back by the uninstaller. An install over an
  ; earlier one keeps what that one found.
  ReadRegStr $0 SHCTX "Software\Classes\.ogf" ""
  ${If} $0 != "${OGF_CLASS}"
    WriteINIStr "$INSTDIR\uninstall.ini" "ogf" "previous" $0
  ${EndIf}
  WriteRegStr SHCTX "Software\Classes\.ogf" "" "${OGF_CLASS}"
  WriteRegStr SHCTX "Software\Classes\${OGF_CLASS}" "" "OGF model"
  WriteRegStr SHCTX "Software\Classes\${OGF_CLASS}\DefaultIcon" "" "$INSTDIR\tavrin.exe,0"
  WriteRegStr SHCTX "Software\Classes\${OGF_CLASS}\shell\open\command" "" '"$INSTDIR\tavrin.exe" "%1"'
  ; Explorer picks up the new icon and program at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  ; The association only while it is still ours: the earlier program's back, or only the value
  ; this installer set removed (the key goes only when nothing else is left in it).
  ReadRegStr $1 SHCTX "Software\Classes\.ogf" ""
  ${If} $1 == "${OGF_CLASS}"
    ReadINIStr $2 "$INSTDIR\uninstall.ini" "ogf" "previous"
    ${If} $2 != ""
      WriteRegStr SHCTX "Software\Classes\.ogf" "" $2
    ${Else}
      DeleteRegValue SHCTX "Software\Classes\.ogf" ""
      DeleteRegKey /ifempty SHCTX "Software\Classes\.ogf"
    ${EndIf}
  ${EndIf}
  DeleteRegKey SHCTX "Software\Classes\${OGF_CLASS}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  !include "${REMOVALS}"
  Delete "$INSTDIR\uninstall.ini"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The folder of per-user programs, where this installer was the one to make it.
  ${If} $Scope == "current"
    RMDir "$LOCALAPPDATA\Programs"
  ${EndIf}

  Delete "$SMPROGRAMS\Tavrin.lnk"
  Delete "$SMPROGRAMS\Kelbrin.lnk"

  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

; Per user, or for all users when the installer runs with administrator rights (and was not
; told /CurrentUser), in $Scope. The uninstaller finds the choice made at install time in
; the file beside it.
!macro ChooseScope
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/CurrentUser" $R1
  ${If} ${Errors}
    UserInfo::GetAccountType
    Pop $0
  ${Else}
    StrCpy $0 "User"
  ${EndIf}
  ${If} $0 == "Admin"
    SetShellVarContext all
    StrCpy $Scope "all"
  ${Else}
    SetShellVarContext current
    StrCpy $Scope "current"
  ${EndIf}
!macroend

Function .onInit
  StrCpy $R2 "$LOCALAPPDATA\Programs\${PRODUCT}"  ; the default, seen from the current user
  !insertmacro ChooseScope
  ; Unless a folder was given (/D=...).
  ${If} $Scope == "all"
  ${AndIf} $INSTDIR == $R2
    StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
  ${EndIf}
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/AssociateOgf" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SectionOgf}
  ${EndIf}
FunctionEnd

Function un.onInit
  ReadINIStr $Scope "$INSTDIR\uninstall.ini" "install" "scope"
  ${If} $Scope == "all"
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd
